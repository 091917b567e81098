// Feeds arbitrary bytes to the local leaderboard as its file (and its previous generation),
// then checks the board it makes and that what it writes back reads the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/services/LocalLeaderboard.h"
#include "fuzz/ScratchRecordFile.h"

namespace {

constexpr const char* kBoard = "best_distance_score";

// At most n distinct scores, best first: what the view relies on, whatever the file held.
bool WellFormed(const std::vector<int64_t>& top, size_t n) {
  return top.size() <= n &&
         std::adjacent_find(top.begin(), top.end(), std::less_equal<>()) == top.end();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::ScratchRecordFile file("leaderboard.txt", data, size);
  constexpr size_t kAll = engine::LocalLeaderboard::kKeptEntries;
  engine::LocalLeaderboard board(file.path(), kBoard);
  if (!WellFormed(board.TopScores(kAll), kAll)) std::abort();
  board.ReportScore(1000, kBoard);
  // A write in a folder of our own is never refused.
  if (!board.Flush()) std::abort();
  // The reported score is kept, unless the board is full of better ones.
  const std::vector<int64_t> kept = board.TopScores(kAll);
  const bool reported = std::find(kept.begin(), kept.end(), 1000) != kept.end();
  if (!WellFormed(kept, kAll) || !(reported || (kept.size() == kAll && kept.back() > 1000))) {
    std::abort();
  }
  const int damaged = file.DamagedCount();
  const engine::LocalLeaderboard reread(file.path(), kBoard);
  if (file.DamagedCount() != damaged || reread.TopScores(kAll) != kept) std::abort();
  return 0;
}
