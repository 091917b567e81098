/*
 * Pushes synthetic events into SDL's queue and checks what comes out of the engine: Frame() lets
 * the backend poll the queue, then builds one input frame, which the tests read through Input.
 * That input state is shared by the whole process, so the fixture resets InputFeed before each
 * window opens and after each test. Frame() and window() go through backend_, so a window must be
 * open before either is used. The later tests look at the window itself: its size, its
 * screenshots, a failed opening, and the file that brings its place back. The WindowMemory tests
 * work on plain numbers and a temporary file and need no window.
 */
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/WindowMemory.h"
#include "tests/platform/RenderTestSupport.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/SyntheticEvents.h"

namespace {

using namespace engine;
using namespace engine::sdl;
using platform_tests::TempFolder;

// A window made with SDL's offscreen video driver, fed events through SDL's queue.
class SdlBackendTest : public ::testing::Test {
 protected:
  // May be called again inside a test to swap the window for one of another size. When SetUp calls
  // it, a skip here also keeps the test body from running.
  void Open(int width = 1280, int height = 720) {
    backend_.reset();  // SDL closes down, so its event queue starts empty
    InputFeed::Reset();
    SdlBackend::Options options;
    options.title = "test";
    options.width = width;
    options.height = height;
    options.assetDir = assets_.path();
    backend_ = SdlBackend::Open(options);
    if (!backend_) GTEST_SKIP() << "no video driver to open a window with";
  }
  void SetUp() override { Open(); }
  void TearDown() override { InputFeed::Reset(); }

  // One frame's input, as the engine takes it.
  bool Frame() {
    // The answer is held back until the input frame is built, so a frame that ends the game still
    // has its input brought up to date.
    const bool running = backend_->PollEvents();
    InputFeed::BuildFrame();
    return running;
  }
  // Read afresh for each event, because Open() replaces the backend and its window with it.
  uint32_t window() const { return backend_->windowId(); }
  // Looks a touch up by its finger number, not by its place in the list; null when that finger is
  // not touching.
  const Touch* TouchOf(int finger) const {
    for (const Touch& touch : Input::touches()) {
      if (touch.fingerId == finger) return &touch;
    }
    return nullptr;
  }

  // No window on the desktop and no sound from the speakers while testing.
  platform_tests::ScopedEnvironment videoDriver_{"SDL_VIDEODRIVER", "offscreen"};
  platform_tests::ScopedEnvironment audioDriver_{"SDL_AUDIODRIVER", "dummy"};
  TempFolder assets_;
  // Declared last, so it is destroyed first: SDL closes while the asset folder and the driver
  // variables are still in place.
  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlBackendTest, AMouseClickIsTouchZeroBeganThenEndedWithYUp) {
  PushMouseButton(window(), true, {100, 620}, false);
  PushMouseButton(window(), false, {100, 620}, false);  // released within the same frame
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  // The window counts y down from the top and touches count it up from the bottom: 720 - 620 =
  // 100.
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 100));
  // Nothing new is queued: the release from the frame before was held back, so a quick click still
  // shows the game a Began and an Ended in separate frames.
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  // An ended touch is reported for one frame and is then gone.
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlBackendTest, DraggingWithTheButtonHeldMovesTheTouchAndHoveringDoesNothing) {
  // No button is down, so this motion must not start a touch.
  PushMouseMotion(window(), {10, 10});
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::touchCount(), 0);
  PushMouseButton(window(), true, {100, 620}, false);
  ASSERT_TRUE(Frame());
  PushMouseMotion(window(), {130, 600});
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // x goes from 100 to 130. y goes from 720 - 620 = 100 to 720 - 600 = 120, so dragging upwards
  // gives a positive difference.
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 20));
}

TEST_F(SdlBackendTest, MouseEventsMadeUpFromFingersAreIgnoredSoATapCountsOnce) {
  PushFinger(FingerAction::Down, 77, {0.5f, 0.5f});
  // The last argument marks the click as one made up from a finger, at the very spot the finger
  // touched.
  PushMouseButton(window(), true, {640, 360}, true);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  // The position would be the same for either source; the number tells them apart, as the mouse is
  // touch 0 and fingers count from 1.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640, 360));
  PushFinger(FingerAction::Up, 77, {0.5f, 0.5f});
  PushMouseButton(window(), false, {640, 360}, true);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlBackendTest, FingersGetTheLowestFreeNumbersFromOne) {
  // SDL's finger ids are arbitrary: 500 becomes 1 and 900 becomes 2.
  PushFinger(FingerAction::Down, 500, {0.1f, 0.5f});
  PushFinger(FingerAction::Down, 900, {0.9f, 0.5f});
  ASSERT_TRUE(Frame());
  ASSERT_NE(TouchOf(1), nullptr);
  ASSERT_NE(TouchOf(2), nullptr);
  PushFinger(FingerAction::Up, 500, {0.1f, 0.5f});
  ASSERT_TRUE(Frame());
  // The first frame reports finger 1 as ended and the second drops it, which frees its number for
  // the next finger.
  ASSERT_TRUE(Frame());
  PushFinger(FingerAction::Down, 123, {0.5f, 0.5f});
  ASSERT_TRUE(Frame());
  ASSERT_NE(TouchOf(1), nullptr);
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
  // Finger 900 keeps number 2 throughout; a newcomer must not renumber the fingers already down.
  EXPECT_EQ(TouchOf(2)->phase, TouchPhase::Stationary);
}

// A 1280 x 1000 window shows the screen between bars 140 pixels high above and below.
TEST_F(SdlBackendTest, PositionsAreMappedThroughTheLetterbox) {
  Open(1280, 1000);
  struct Case {
    glm::vec2 fraction;
    glm::vec2 logical;
  };
  // Fractions are of the whole window, bars included. 0.14 * 1000 = 140 is the upper edge of the
  // picture, so y is 720; 0.86 * 1000 = 860 is its lower edge, so y is 0. Across there are no
  // bars: 0.25 * 1280 = 320.
  const Case fingers[] = {
      {{0.5f, 0.5f}, {640, 360}}, {{0.0f, 0.14f}, {0, 720}}, {{0.25f, 0.86f}, {320, 0}}};
  for (const Case& c : fingers) {
    PushFinger(FingerAction::Down, 1, c.fraction);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_NEAR(Input::GetTouch(0).position.x, c.logical.x, 1.5f);
    EXPECT_NEAR(Input::GetTouch(0).position.y, c.logical.y, 1.5f);
    PushFinger(FingerAction::Up, 1, c.fraction);
    ASSERT_TRUE(Frame());
    // A second frame clears the ended touch, so the next case again finds exactly one.
    ASSERT_TRUE(Frame());
  }
  // SDL maps mouse positions itself: they must not be scaled twice.
  PushMouseButton(window(), true, {320, 500}, false);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_NEAR(Input::GetTouch(0).position.x, 320, 1.5f);
  // 500 - 140 = 360 below the picture's top, and 720 - 360 = 360. Taking the bar off a second time
  // would give 500 instead.
  EXPECT_NEAR(Input::GetTouch(0).position.y, 360, 1.5f);
}

TEST_F(SdlBackendTest, KeysAreNamedByScancodeInLowerCaseAndRepeatsAreIgnored) {
  // Each pair holds SDL's name for the key, then the name the game asks for.
  const std::pair<const char*, const char*> keys[] = {{"Left", "left"},     {"Right", "right"},
                                                      {"Space", "space"},   {"Escape", "escape"},
                                                      {"Return", "return"}, {"A", "a"}};
  for (const auto& [scancode, name] : keys) {
    PushKey(true, scancode);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Input::GetKeyDown(name)) << name;
    // The third argument marks a repeat, as sent while a key stays down: the key must still read
    // as held.
    PushKey(true, scancode, true);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Input::GetKey(name)) << name;
    EXPECT_FALSE(Input::GetKeyDown(name)) << name << ": a repeat is not a new press";
    PushKey(false, scancode);
    ASSERT_TRUE(Frame());
    EXPECT_FALSE(Input::GetKey(name)) << name;
  }
}

// Going to the background ends touches as Canceled and releases keys; the game waits until the
// window is back (the event that brings it back is already queued here).
TEST_F(SdlBackendTest, LeavingTheWindowCancelsTouchesAndReleasesKeys) {
  const std::pair<WindowChange, WindowChange> leaves[] = {
      {WindowChange::FocusLost, WindowChange::FocusGained},
      {WindowChange::Minimized, WindowChange::Restored}};
  for (const auto& [away, back] : leaves) {
    PushMouseButton(window(), true, {100, 620}, false);
    PushKey(true, "Right");
    ASSERT_TRUE(Frame());
    // A second frame takes the touch past Began, so it is a held touch that gets cancelled.
    ASSERT_TRUE(Frame());
    ASSERT_EQ(Input::touchCount(), 1);

    PushWindowChange(window(), away);
    PushWindowChange(window(), back);
    ASSERT_TRUE(Frame());
    // The cancelled touch stays for this one frame, so the game can see why it ended.
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey("right"));

    PushMouseButton(window(), false, {100, 620}, false);  // the button comes up elsewhere
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Input::touchCount(), 0) << "no Ended after Canceled";
  }
}

TEST_F(SdlBackendTest, ClosingTheWindowOrQuittingEndsTheGameEvenWhileAway) {
  // The lambdas run after Open() below, so window() gives them the id of the new window.
  const std::vector<std::function<void()>> endings = {
      [&] { PushWindowChange(window(), WindowChange::Close); }, [&] { PushQuit(); },
      [&] {
        // No event brings the window back here, so the quit alone has to end the wait.
        PushWindowChange(window(), WindowChange::FocusLost);
        PushQuit();
      }};
  for (const auto& end : endings) {
    // Each ending needs a fresh backend, since the one before was told to stop.
    Open();
    end();
    EXPECT_FALSE(Frame());
  }
}

// The PNG's size is in its header: width and height, big-endian, from byte 16.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream png(file, std::ios::binary);
  // 24 bytes reach to the end of both sizes. They start as zero, so a file that cannot be read
  // gives 0 x 0, which no case expects.
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  auto word = [&](int at) {
    // Bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640. The bytes must be unsigned, or 128 would count
    // as negative.
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  return {word(16), word(20)};
}

TEST_F(SdlBackendTest, AScreenshotHasTheWindowsSizeAndABadSizeFallsBackToTheScreens) {
  struct Case {
    int width, height;
    std::pair<int, int> expected;
  };
  // One unusable side is enough to drop both: 100000 x 50 opens as 1280 x 720, not as 1280 x 50.
  const Case cases[] = {{640, 480, {640, 480}}, {0, 0, {1280, 720}}, {100000, 50, {1280, 720}}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    Open(c.width, c.height);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    // The complaint must appear exactly when the size was replaced: not for 640, but for 0 and
    // 100000.
    EXPECT_EQ(errors.find("cannot be used") != std::string::npos, c.expected.first != c.width);
    backend_->Present(platform_tests::OnePass({}));
    const std::filesystem::path file = assets_.path() / "shot.png";
    ASSERT_TRUE(backend_->SaveScreenshot(file));
    EXPECT_EQ(PngSize(file), c.expected) << c.width << "x" << c.height;
  }
}

TEST(SdlBackendWithoutDisplayTest, OpeningSaysWhyAndGivesNoBackend) {
  // SDL knows no driver of this name, so opening fails even on a machine with a display.
  const platform_tests::ScopedEnvironment noDisplay("SDL_VIDEODRIVER", "no-such-driver");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SdlBackend::Open({}), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open a window"),
            std::string::npos);
}

// Without a display SDL would fall back to a window nobody sees.
TEST(SdlBackendWithoutDisplayTest, NoDisplayOpensNoInvisibleWindow) {
  const platform_tests::ScopedEnvironment anyDriver("SDL_VIDEODRIVER", nullptr);
  const platform_tests::ScopedEnvironment noX("DISPLAY", nullptr);
  const platform_tests::ScopedEnvironment noWayland("WAYLAND_DISPLAY", nullptr);
  ::testing::internal::CaptureStderr();
  const std::unique_ptr<SdlBackend> backend = SdlBackend::Open({});
  // Taken before the skip below, because a capture left open would break the next test that
  // captures stderr.
  const std::string said = ::testing::internal::GetCapturedStderr();
  if (backend) GTEST_SKIP() << "this machine has a display without X11 or Wayland";
  EXPECT_NE(said.find("cannot open a window"), std::string::npos) << said;
}

// The window's place is kept in a file of its own when the backend closes and restored when it
// opens, unless a size was asked for.
TEST_F(SdlBackendTest, TheWindowOpensWhereAndAsLargeAsItWasClosed) {
  TempFolder data;
  SdlBackend::Options options;
  options.assetDir = assets_.path();
  options.placeFile = data.path() / "window.txt";
  auto sizeOf = [](const SdlBackend& backend) {
    SDL_Point size;
    SDL_GetWindowSize(SDL_GetWindowFromID(backend.windowId()), &size.x, &size.y);
    return glm::ivec2(size.x, size.y);
  };
  backend_.reset();
  backend_ = SdlBackend::Open(options);
  ASSERT_NE(backend_, nullptr);
  SDL_SetWindowSize(SDL_GetWindowFromID(window()), 900, 500);
  // Lets the backend take in the resize before it closes.
  Frame();
  backend_.reset();
  // The screen given is far larger than the window, so fitting leaves the kept size alone.
  const WindowMemory::Place kept = *WindowMemory(options.placeFile).Recall({{0, 0, 4000, 3000}});
  EXPECT_EQ(glm::ivec2(kept.width, kept.height), glm::ivec2(900, 500));
  EXPECT_FALSE(kept.fullscreen);

  backend_ = SdlBackend::Open(options);
  ASSERT_NE(backend_, nullptr);
  EXPECT_EQ(sizeOf(*backend_), glm::ivec2(900, 500));
  PushKey(true, "F11");
  Frame();
  backend_.reset();
  EXPECT_TRUE(WindowMemory(options.placeFile).Recall({{0, 0, 4000, 3000}})->fullscreen);
  // Fullscreen is kept as a flag beside the windowed size, so leaving fullscreen later can return
  // to 900 wide.
  EXPECT_EQ(WindowMemory(options.placeFile).Recall({{0, 0, 4000, 3000}})->width, 900);

  // The file still says 900 x 500 and fullscreen; a size asked for wins over it.
  options.sizeGiven = true;
  options.width = 640;
  options.height = 360;
  backend_ = SdlBackend::Open(options);
  ASSERT_NE(backend_, nullptr);
  EXPECT_EQ(sizeOf(*backend_), glm::ivec2(640, 360));
}

TEST(WindowMemoryTest, AKeptPlaceIsFittedOntoTheScreensPresent) {
  using Place = WindowMemory::Place;
  const std::vector<WindowMemory::Area> two = {{0, 0, 1920, 1040}, {1920, 0, 1280, 1000}};
  struct Case {
    const char* what;
    Place kept;
    Place fitted;
  };
  // Places are x, y, width, height and fullscreen. From 1800, a 1280 wide window has 120 pixels on
  // the first screen and 1160 on the second, so it moves to 1920. One that touches no screen is
  // centred on the first: (1920 - 800) / 2 = 560 and (1040 - 600) / 2 = 220. In the last case x +
  // width passes the largest 32-bit int, so the edges need wider arithmetic.
  const Case cases[] = {
      {"on a screen", {100, 50, 1280, 720, false}, {100, 50, 1280, 720, false}},
      {"over the right edge", {1000, 50, 1280, 720, true}, {640, 50, 1280, 720, true}},
      {"mostly on the second screen", {1800, 100, 1280, 720, false}, {1920, 100, 1280, 720, false}},
      {"larger than its screen", {2000, -40, 1600, 1200, false}, {1920, 0, 1280, 1000, false}},
      {"on a screen gone", {5000, 2000, 800, 600, false}, {560, 220, 800, 600, false}},
      {"at the end of the numbers",
       {2147483000, 2147483000, 1000, 100, false},
       {460, 470, 1000, 100, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(WindowMemory::Fit(c.kept, two), c.fitted);
  }
  TempFolder data;
  EXPECT_FALSE(WindowMemory(data.path() / "window.txt").Recall(two).has_value());  // none kept
}

// The ghost's choice is kept beside the place, each written without losing the other.
TEST(WindowMemoryTest, TheGhostsChoiceIsKeptWithThePlace) {
  TempFolder data;
  const std::filesystem::path file = data.path() / "window.txt";
  const std::vector<WindowMemory::Area> screen = {{0, 0, 1920, 1080}};
  const WindowMemory::Place place{10, 20, 1280, 720, false};
  EXPECT_TRUE(WindowMemory(file).GhostShown());  // shown until changed
  WindowMemory(file).Keep(place);
  for (const bool shown : {false, true, false}) {
    SCOPED_TRACE(shown);
    // Every step uses a new WindowMemory, so the values must come from the file and not from an
    // object's memory.
    WindowMemory(file).KeepGhostShown(shown);
    EXPECT_EQ(WindowMemory(file).GhostShown(), shown);
    EXPECT_EQ(WindowMemory(file).Recall(screen), place);
  }
  // The other direction: writing a place keeps the choice. The loop ended on false because a lost
  // choice would read as true.
  WindowMemory(file).Keep({30, 40, 900, 600, true});
  EXPECT_FALSE(WindowMemory(file).GhostShown());
}

}  // namespace
