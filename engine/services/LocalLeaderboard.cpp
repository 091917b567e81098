/*
 * Keeps score boards in memory and mirrors them to a record file. The constructor loads them;
 * ReportScore adds a score and writes at once, and a failed write stays owed until a later report,
 * Flush or the destructor succeeds. Sign-in and the view's closing are moments compared with the
 * real-time clock when someone asks, so nothing needs a regular update. An open view takes the
 * input and adds its veil and lines to the frame.
 */
#include "engine/services/LocalLeaderboard.h"

#include <algorithm>
#include <functional>
#include <iostream>
#include <optional>

#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/render/RenderList.h"

namespace engine {

namespace {

// A "leaderboard-id score" line.
std::optional<std::pair<std::string, int64_t>> ParseEntry(std::string_view line) {
  return ParseKeyedNumber<int64_t>(line, ' ');
}

// Keeps a score among a board's best, each value once, best first.
void Keep(std::vector<int64_t>& scores, int64_t score) {
  // The list runs downwards, so this finds the first entry not greater than the score. In {90, 70,
  // 50}, 70 finds its equal and is skipped, while 60 goes in before 50.
  auto at = std::lower_bound(scores.begin(), scores.end(), score, std::greater<>());
  if (at != scores.end() && *at == score) return;
  scores.insert(at, score);
  // One insertion exceeds the limit by at most one, so dropping the last, lowest entry is enough;
  // that may be the new score itself.
  if (scores.size() > LocalLeaderboard::kKeptEntries) scores.pop_back();
}

std::map<std::string, std::vector<int64_t>> ParseBoards(const RecordFile::Lines& lines) {
  std::map<std::string, std::vector<int64_t>> boards;
  for (const std::string& line : lines) {
    // The result is dereferenced unchecked, so the lines must be ones ParseEntry accepts, the same
    // test the constructor hands to records_.
    auto [leaderboardId, score] = *ParseEntry(line);
    Keep(boards[leaderboardId], score);
  }
  return boards;
}

RecordFile::Lines FormatBoards(const std::map<std::string, std::vector<int64_t>>& boards) {
  RecordFile::Lines lines;
  for (const auto& [id, scores] : boards) {
    for (int64_t score : scores) lines.push_back(id + " " + std::to_string(score));
  }
  return lines;
}

const RecordFileKind kBoardFile{
    "leaderboard file", "'leaderboard-id score'", "starting with an empty board",
    "the scores are kept and written again with the next report and at exit"};

double Now() {
  return Time::realtimeSinceStartup();
}

// A tap, a click or a back key: what closes a view over the game.
bool Dismissed() {
  for (const Touch& touch : Input::touches()) {
    // Only a touch that begins now counts; a finger already resting on the screen does not close
    // the view.
    if (touch.phase == TouchPhase::Began) return true;
  }
  return Input::GetKeyDown("escape") || Input::GetKeyDown("backspace") || Input::GetButtonDown("b");
}

}  // namespace

LocalLeaderboard::LocalLeaderboard(std::filesystem::path file, std::string defaultLeaderboardId)
    : LocalLeaderboard(std::move(file), std::move(defaultLeaderboardId), FileSystem::System()) {}

// records_ is declared before boards_ and so is built first, which the Read() here depends on.
// Keep that order in the class.
LocalLeaderboard::LocalLeaderboard(std::filesystem::path file, std::string defaultLeaderboardId,
                                   FileSystem& files)
    : records_(
          std::move(file), kBoardFile,
          [](std::string_view line) { return ParseEntry(line).has_value(); }, files),
      defaultLeaderboardId_(std::move(defaultLeaderboardId)),
      boards_(ParseBoards(records_.Read())) {}

LocalLeaderboard::~LocalLeaderboard() {
  Flush();
}

void LocalLeaderboard::AuthenticateLocalPlayer() {
  // Asking again must not push the moment of sign-in further away.
  if (signInAsked_) return;
  signInAsked_ = true;
  signedInAt_ = Now() + kSignInSeconds;
}

bool LocalLeaderboard::IsLocalPlayerAuthenticated() {
  return signInAsked_ && Now() >= signedInAt_;
}

void LocalLeaderboard::ReportScore(int64_t score, const std::string& leaderboardId) {
  // Checked before boards_[leaderboardId] below, which would create a board for the bad id.
  if (!IsPlainWord(leaderboardId)) {
    std::cerr << "error: leaderboard id '" << leaderboardId << "' is not valid; score " << score
              << " not kept\n";
    return;
  }
  Keep(boards_[leaderboardId], score);
  // Marked before the attempt, so a failed write leaves the debt standing; Write clears it on
  // success.
  writeOwed_ = true;
  Write();
}

void LocalLeaderboard::ShowLeaderboard(LeaderboardTimeScope) {
  // Showing a view that is already open restarts its time.
  viewOpen_ = true;
  viewClosesAt_ = Now() + kViewSeconds;
}

std::vector<int64_t> LocalLeaderboard::TopScores(size_t n) const {
  auto board = boards_.find(defaultLeaderboardId_);
  if (board == boards_.end()) return {};
  const std::vector<int64_t>& scores = board->second;
  // The smaller count keeps the range inside the list: asking for 10 of 3 scores gives 3.
  return {scores.begin(), scores.begin() + static_cast<ptrdiff_t>(std::min(n, scores.size()))};
}

bool LocalLeaderboard::Flush() {
  return !writeOwed_ || Write();
}

bool LocalLeaderboard::viewOpen() const {
  // Expiry leaves viewOpen_ set, so the flag alone does not tell whether the view is open.
  return viewOpen_ && Now() < viewClosesAt_;
}

bool LocalLeaderboard::TakeViewInput() {
  if (!viewOpen()) return false;
  if (Dismissed()) CloseView();
  return true;
}

void LocalLeaderboard::DrawView(RenderList& frame) const {
  if (!viewOpen()) return;
  // The false leaves the picture of the earlier passes uncleared, so it shows through the veil.
  CameraPass veil{"LeaderboardView", false, kWhite, {}};
  DrawItem shade;
  shade.objectName = "LeaderboardVeil";
  const Color dark{0.05f, 0.06f, 0.15f, 0.85f};
  const glm::vec2 corners[] = {
      {0, 0}, {Screen::width, 0}, {Screen::width, Screen::height}, {0, Screen::height}};
  for (glm::vec2 corner : corners) shade.vertices.push_back({corner, {0, 0}, dark});
  shade.indices = {0, 1, 2, 0, 2, 3};
  veil.items.push_back(std::move(shade));
  frame.passes.push_back(std::move(veil));

  auto line = [&](const std::string& text, float y, float height, Color color) {
    DrawItem item;
    item.kind = DrawItem::Kind::Text;
    item.objectName = "LeaderboardView";
    item.text = text;
    item.anchor = TextAnchor::MiddleCenter;
    item.anchorPoint = {Screen::width * 0.5f, y};
    item.pixelHeight = height;
    item.color = color;
    item.outline = 0.08f;
    frame.screenTexts.push_back(std::move(item));
  };
  line("ALL-TIME BEST", Screen::height - 90.0f, 56.0f, {1.0f, 0.85f, 0.3f, 1.0f});
  // A best of 0 is reported before the first run; it is no score to list.
  std::vector<int64_t> top = TopScores(kViewEntries);
  // Scores run downwards, so any dropped here sit at the end, and taking the top entries first
  // loses no positive score.
  std::erase_if(top, [](int64_t score) { return score <= 0; });
  if (top.empty()) line("No scores yet: go for a run!", Screen::height * 0.5f, 36.0f, kWhite);
  for (size_t i = 0; i < top.size(); ++i) {
    // Rows are 48 pixels apart: the first lies 170 below the top, the third 266.
    line(std::to_string(i + 1) + ".   " + scoreFormat_(top[i]), Screen::height - 170.0f - 48.0f * i,
         38.0f, kWhite);
  }
}

// What is stored becomes what this board holds: the union of its scores and those another
// copy of the program stored, each board at its best kKeptEntries.
bool LocalLeaderboard::Write() {
  Boards merged;
  const bool stored = records_.Write([&](const RecordFile::Lines& lines) {
    // Starts from the stored lines, so boards found only in the file survive. Stored {90, 50} and
    // held {70} become {90, 70, 50}.
    merged = ParseBoards(lines);
    for (const auto& [id, scores] : boards_) {
      for (int64_t score : scores) Keep(merged[id], score);
    }
    return FormatBoards(merged);
  });
  if (stored) {
    // Memory takes the merged boards only once they are stored; after a failure boards_ is as it
    // was and the write remains owed.
    boards_ = std::move(merged);
    writeOwed_ = false;
  }
  return stored;
}

}  // namespace engine
