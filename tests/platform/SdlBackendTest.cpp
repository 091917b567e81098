#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/platform/sdl/SdlBackend.h"
#include "engine/platform/sdl/SyntheticEvents.h"
#include "tests/platform/RenderTestSupport.h"
#include "tests/platform/ScopedEnvironment.h"
#include "tests/platform/TempFolder.h"

namespace {

using namespace engine;
using namespace engine::sdl;
using platform_tests::TempFolder;

// A window made with SDL's offscreen video driver, fed events through SDL's queue.
class SdlBackendTest : public ::testing::Test {
 protected:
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
    const bool running = backend_->PollEvents();
    InputFeed::BuildFrame();
    return running;
  }
  uint32_t window() const { return backend_->windowId(); }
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
  std::unique_ptr<SdlBackend> backend_;
};

TEST_F(SdlBackendTest, AMouseClickIsTouchZeroBeganThenEndedWithYUp) {
  PushMouseButton(window(), true, {100, 620}, false);
  PushMouseButton(window(), false, {100, 620}, false);  // released within the same frame
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(100, 100));
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlBackendTest, DraggingWithTheButtonHeldMovesTheTouchAndHoveringDoesNothing) {
  PushMouseMotion(window(), {10, 10});
  ASSERT_TRUE(Frame());
  EXPECT_EQ(Input::touchCount(), 0);
  PushMouseButton(window(), true, {100, 620}, false);
  ASSERT_TRUE(Frame());
  PushMouseMotion(window(), {130, 600});
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(30, 20));
}

TEST_F(SdlBackendTest, MouseEventsMadeUpFromFingersAreIgnoredSoATapCountsOnce) {
  PushFinger(FingerAction::Down, 77, {0.5f, 0.5f});
  PushMouseButton(window(), true, {640, 360}, true);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(640, 360));
  PushFinger(FingerAction::Up, 77, {0.5f, 0.5f});
  PushMouseButton(window(), false, {640, 360}, true);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlBackendTest, FingersGetTheLowestFreeNumbersFromOne) {
  PushFinger(FingerAction::Down, 500, {0.1f, 0.5f});
  PushFinger(FingerAction::Down, 900, {0.9f, 0.5f});
  ASSERT_TRUE(Frame());
  ASSERT_NE(TouchOf(1), nullptr);
  ASSERT_NE(TouchOf(2), nullptr);
  PushFinger(FingerAction::Up, 500, {0.1f, 0.5f});
  ASSERT_TRUE(Frame());
  ASSERT_TRUE(Frame());
  PushFinger(FingerAction::Down, 123, {0.5f, 0.5f});
  ASSERT_TRUE(Frame());
  ASSERT_NE(TouchOf(1), nullptr);
  EXPECT_EQ(TouchOf(1)->phase, TouchPhase::Began);
  EXPECT_EQ(TouchOf(2)->phase, TouchPhase::Stationary);
}

// A 1280 x 1000 window shows the screen between bars 140 pixels high above and below.
TEST_F(SdlBackendTest, PositionsAreMappedThroughTheLetterbox) {
  Open(1280, 1000);
  struct Case {
    glm::vec2 fraction;
    glm::vec2 logical;
  };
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
    ASSERT_TRUE(Frame());
  }
  // SDL maps mouse positions itself: they must not be scaled twice.
  PushMouseButton(window(), true, {320, 500}, false);
  ASSERT_TRUE(Frame());
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_NEAR(Input::GetTouch(0).position.x, 320, 1.5f);
  EXPECT_NEAR(Input::GetTouch(0).position.y, 360, 1.5f);
}

TEST_F(SdlBackendTest, KeysAreNamedByScancodeInLowerCaseAndRepeatsAreIgnored) {
  const std::pair<const char*, const char*> keys[] = {{"Left", "left"},     {"Right", "right"},
                                                      {"Space", "space"},   {"Escape", "escape"},
                                                      {"Return", "return"}, {"A", "a"}};
  for (const auto& [scancode, name] : keys) {
    PushKey(true, scancode);
    ASSERT_TRUE(Frame());
    EXPECT_TRUE(Input::GetKeyDown(name)) << name;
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
    ASSERT_TRUE(Frame());
    ASSERT_EQ(Input::touchCount(), 1);

    PushWindowChange(window(), away);
    PushWindowChange(window(), back);
    ASSERT_TRUE(Frame());
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_FALSE(Input::GetKey("right"));

    PushMouseButton(window(), false, {100, 620}, false);  // the button comes up elsewhere
    ASSERT_TRUE(Frame());
    EXPECT_EQ(Input::touchCount(), 0) << "no Ended after Canceled";
  }
}

TEST_F(SdlBackendTest, ClosingTheWindowOrQuittingEndsTheGameEvenWhileAway) {
  const std::vector<std::function<void()>> endings = {
      [&] { PushWindowChange(window(), WindowChange::Close); }, [&] { PushQuit(); },
      [&] {
        PushWindowChange(window(), WindowChange::FocusLost);
        PushQuit();
      }};
  for (const auto& end : endings) {
    Open();
    end();
    EXPECT_FALSE(Frame());
  }
}

// The PNG's size is in its header: width and height, big-endian, from byte 16.
std::pair<int, int> PngSize(const std::filesystem::path& file) {
  std::ifstream png(file, std::ios::binary);
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  auto word = [&](int at) {
    return head[at] << 24 | head[at + 1] << 16 | head[at + 2] << 8 | head[at + 3];
  };
  return {word(16), word(20)};
}

TEST_F(SdlBackendTest, AScreenshotHasTheWindowsSizeAndABadSizeFallsBackToTheScreens) {
  struct Case {
    int width, height;
    std::pair<int, int> expected;
  };
  const Case cases[] = {{640, 480, {640, 480}}, {0, 0, {1280, 720}}, {100000, 50, {1280, 720}}};
  for (const Case& c : cases) {
    ::testing::internal::CaptureStderr();
    Open(c.width, c.height);
    const std::string errors = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(errors.find("cannot be used") != std::string::npos, c.expected.first != c.width);
    backend_->Present(platform_tests::OnePass({}));
    const std::filesystem::path file = assets_.path() / "shot.png";
    ASSERT_TRUE(backend_->SaveScreenshot(file));
    EXPECT_EQ(PngSize(file), c.expected) << c.width << "x" << c.height;
  }
}

TEST(SdlBackendWithoutDisplayTest, OpeningSaysWhyAndGivesNoBackend) {
  const platform_tests::ScopedEnvironment noDisplay("SDL_VIDEODRIVER", "no-such-driver");
  ::testing::internal::CaptureStderr();
  EXPECT_EQ(SdlBackend::Open({"test", 1280, 720, false, {}, {}}), nullptr);
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("cannot open a window"),
            std::string::npos);
}

}  // namespace
