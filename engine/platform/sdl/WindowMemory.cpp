#include "engine/platform/sdl/WindowMemory.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>

namespace engine::sdl {

namespace {

constexpr const char* kKeys[] = {"x", "y", "width", "height", "fullscreen"};
constexpr const char* kGhostKey = "ghost";

// How much of a place lies on a screen, in square pixels. In 64 bits: a kept place may hold
// any integers, and its far edge may lie past the largest int.
int64_t Overlap(const WindowMemory::Place& place, const WindowMemory::Area& screen) {
  const int64_t width = std::min(int64_t{place.x} + place.width, int64_t{screen.x} + screen.width) -
                        std::max(place.x, screen.x);
  const int64_t height =
      std::min(int64_t{place.y} + place.height, int64_t{screen.y} + screen.height) -
      std::max(place.y, screen.y);
  return width > 0 && height > 0 ? width * height : 0;
}

// The screen holding most of a place; the first one when none holds any of it.
const WindowMemory::Area& ScreenOf(const WindowMemory::Place& place,
                                   const std::vector<WindowMemory::Area>& screens) {
  return *std::max_element(screens.begin(), screens.end(), [&](const auto& a, const auto& b) {
    return Overlap(place, a) < Overlap(place, b);
  });
}

const RecordFileKind kWindowFile{
    "window file", "key=integer", "the window opens at its default place",
    "the window's place is kept and written again at the next change and at exit"};

}  // namespace

WindowMemory::WindowMemory(const std::filesystem::path& file)
    : WindowMemory(file, FileSystem::System()) {}

WindowMemory::WindowMemory(const std::filesystem::path& file, FileSystem& files)
    : store_(file, kWindowFile, files) {}

std::optional<WindowMemory::Place> WindowMemory::Recall(const std::vector<Area>& screens) const {
  const bool kept = std::all_of(std::begin(kKeys), std::end(kKeys),
                                [&](const char* key) { return store_.HasKey(key); });
  if (!kept || screens.empty()) return std::nullopt;
  const Place place{store_.GetInt("x"), store_.GetInt("y"), store_.GetInt("width"),
                    store_.GetInt("height"), store_.GetInt("fullscreen") == 1};
  if (place.width <= 0 || place.height <= 0) return std::nullopt;
  return Fit(place, screens);
}

// One write for the whole place, and none when it is the place kept already.
void WindowMemory::Keep(const Place& place) {
  const int values[] = {place.x, place.y, place.width, place.height, place.fullscreen ? 1 : 0};
  std::map<std::string, int> changed;
  for (size_t i = 0; i < std::size(kKeys); ++i) {
    if (!store_.HasKey(kKeys[i]) || store_.GetInt(kKeys[i]) != values[i]) {
      changed[kKeys[i]] = values[i];
    }
  }
  if (!changed.empty()) store_.SetInts(changed);
}

bool WindowMemory::GhostShown() const {
  return !store_.HasKey(kGhostKey) || store_.GetInt(kGhostKey) != 0;
}

void WindowMemory::KeepGhostShown(bool shown) {
  if (store_.HasKey(kGhostKey) && GhostShown() == shown) return;
  store_.SetInts({{kGhostKey, shown ? 1 : 0}});
}

// A window on no screen (one since unplugged) comes back to the middle of the first.
WindowMemory::Place WindowMemory::Fit(Place place, const std::vector<Area>& screens) {
  const Area& screen = ScreenOf(place, screens);
  const bool onIt = Overlap(place, screen) > 0;
  place.width = std::min(place.width, screen.width);
  place.height = std::min(place.height, screen.height);
  if (!onIt) {
    place.x = screen.x + (screen.width - place.width) / 2;
    place.y = screen.y + (screen.height - place.height) / 2;
  }
  place.x = std::clamp(place.x, screen.x, screen.x + screen.width - place.width);
  place.y = std::clamp(place.y, screen.y, screen.y + screen.height - place.height);
  return place;
}

}  // namespace engine::sdl
