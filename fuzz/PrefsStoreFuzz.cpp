// Feeds arbitrary bytes to the settings store as its file (and its previous generation), then
// checks that what the store writes back reads the same and is never taken as damaged.
#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/prefs/PrefsStore.h"
#include "fuzz/ScratchRecordFile.h"

namespace {

constexpr int kUnset = INT_MIN;

// Whether two stores hold the same value for the key of every "key=" line of the input.
bool SameValues(const engine::PrefsStore& a, const engine::PrefsStore& b, std::string_view text) {
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view line = text.substr(start, end - start);
    const std::string key(line.substr(0, line.find('=')));
    if (a.GetInt(key, kUnset) != b.GetInt(key, kUnset)) return false;
    start = end + 1;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::ScratchRecordFile file("settings.txt", data, size);
  engine::PrefsStore read(file.path());
  // A write in a folder of our own is never refused.
  if (!read.SetInt("fuzz_written", 7)) std::abort();
  const int damaged = file.DamagedCount();
  const engine::PrefsStore reread(file.path());
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (file.DamagedCount() != damaged || reread.GetInt("fuzz_written") != 7 ||
      !SameValues(read, reread, text)) {
    std::abort();
  }
  return 0;
}
