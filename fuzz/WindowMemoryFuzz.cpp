// Feeds arbitrary bytes to the desktop backend's memory of the window (window.txt) as its file
// (and its previous generation), then checks that the place it recalls lies on a screen.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/platform/sdl/WindowMemory.h"
#include "fuzz/ScratchRecordFile.h"

namespace {

using engine::sdl::WindowMemory;

// Two screens side by side, the second larger and lower, and a third left of the first.
const std::vector<WindowMemory::Area> kScreens = {
    {0, 0, 1920, 1080}, {1920, 200, 2560, 1440}, {-1280, 0, 1280, 1024}};

bool Holds(const WindowMemory::Area& screen, const WindowMemory::Place& place) {
  return place.x >= screen.x && place.y >= screen.y && place.width > 0 && place.height > 0 &&
         place.width <= screen.width && place.height <= screen.height &&
         place.x - screen.x <= screen.width - place.width &&
         place.y - screen.y <= screen.height - place.height;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fuzz::ScratchRecordFile file("window.txt", data, size);
  const WindowMemory memory(file.path());
  const auto place = memory.Recall(kScreens);
  if (!place) return 0;
  for (const WindowMemory::Area& screen : kScreens) {
    if (Holds(screen, *place)) return 0;
  }
  std::abort();
}
