#include "state/ButtonFocus.h"

#include <string>
#include <vector>

#include "engine/input/InputFeed.h"
#include "state/KeyFinger.h"
#include "state/TouchButtons.h"
#include "tests/support/GameFixture.h"

namespace {

using namespace engine;
using game::ButtonFocus;
using Strings = std::vector<std::string>;

// Writes down what the touches of each frame begin, end or cancel on, as the screens' scripts
// find their buttons.
class TouchRecorder : public Behaviour {
 public:
  std::string_view TypeName() const override { return "TouchRecorder"; }
  void Update() override {
    for (const Touch& touch : Input::touches()) {
      const Collider* hit = game::ColliderUnderTouch(*camera, touch);
      const std::string on = hit ? hit->gameObject().name() : "nothing";
      if (touch.phase == TouchPhase::Began) seen.push_back("began " + on);
      if (touch.phase == TouchPhase::Ended) seen.push_back("ended " + on);
      if (touch.phase == TouchPhase::Canceled) seen.push_back("canceled " + on);
    }
  }
  Ref<Camera> camera;
  Strings seen;
};

// Two rows of buttons with a hidden one between the top two, a back and a restart button
// below them, and over them a panel of one button, hidden at first, whose group comes first.
class ButtonFocusTest : public testing_support::GameFixture {
 protected:
  void BuildScreen() {
    Build([&](Scene& scene) {
      auto& cameraObject = scene.Create("Camera");
      cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
      camera_ = &cameraObject.AddComponent<Camera>();
      camera_->orthographicSize = 3.6f;
      recorder_ = &scene.Create("Recorder").AddComponent<TouchRecorder>();
      recorder_->camera = camera_;

      grid_ = &scene.Create("Grid");
      std::vector<Ref<GameObject>> grid;
      for (const auto& [name, at] :
           std::vector<std::pair<const char*, glm::vec2>>{{"TopLeft", {-3.0f, 1.0f}},
                                                          {"Hidden", {0.0f, 1.0f}},
                                                          {"TopRight", {3.0f, 1.0f}},
                                                          {"BottomLeft", {-3.0f, -1.5f}},
                                                          {"BottomRight", {3.0f, -1.5f}}}) {
        grid.push_back(&Button(scene, grid_, name, at));
      }
      grid[1]->SetActive(false);
      back_ = &Button(scene, grid_, "Back", {0.0f, -3.0f});
      auto& restart = Button(scene, grid_, "Restart", {2.0f, -3.0f});
      over_ = &scene.Create("Over");
      auto& overButton = Button(scene, over_, "OverButton", {0.0f, 0.0f});
      overButton.transform().SetPosition({0.0f, 0.0f, -1.0f});  // in front of the grid
      over_->SetActiveRecursively(false);

      auto& focus = scene.Create("Focus").AddComponent<ButtonFocus>();
      focus.buttonCamera = camera_;
      focus.focusFrame = &scene.Create("FocusFrame");
      focus.focusFrame->AddComponent<Renderer>();
      focus.hintLabel = &scene.Create("Hint");
      focus.hintLabel->AddComponent<Renderer>();
      focus.hintLabel->AddComponent<TextMesh>();
      focus.groups.push_back({over_, {&overButton}, &overButton, nullptr, "over keys", "over pad"});
      focus.groups.push_back({grid_, grid, back_, &restart, "grid keys", "grid pad"});
      focus_ = &focus;
    });
    Step();
  }

  static GameObject& Button(Scene& scene, GameObject* parent, const char* name, glm::vec2 at) {
    auto& button = scene.Create(name, parent);
    button.transform().SetPosition({at, 0.0f});
    button.AddComponent<BoxCollider>().size = {1.0f, 1.0f, 1.0f};
    return button;
  }

  // A key or button pressed for a frame, then the frames its tap takes.
  void PressKey(const std::string& key) {
    KeyDown(key);
    Step();
    KeyUp(key);
    Step(3);
  }
  void PressButton(const std::string& button) {
    InputFeed::ButtonDown(button);
    Step();
    InputFeed::ButtonUp(button);
    Step(3);
  }
  void PushStick(glm::vec2 way) {
    InputFeed::AxisMove("leftx", way.x);
    InputFeed::AxisMove("lefty", way.y);
    Step();
    InputFeed::AxisMove("leftx", 0.0f);
    InputFeed::AxisMove("lefty", 0.0f);
    Step();
  }

  std::string Focused(size_t group = 1) const {
    const ButtonFocus::Group& g = focus_->groups[group];
    return g.buttons[g.focused]->name();
  }
  // The button the frame is drawn round, or "none".
  std::string FramedButton() {
    if (!frame().Draws("FocusFrame")) return "none";
    for (const auto& object : world().objects()) {
      const glm::vec3 at = object->transform().position();
      if (object->collider() && object->active() &&
          glm::vec2(at) == glm::vec2(focus_->focusFrame->transform().position())) {
        return object->name();
      }
    }
    return "?";
  }
  std::string Hint() const {
    return focus_->hintLabel->renderer()->enabled ? focus_->hintLabel->textMesh()->text : "none";
  }
  Strings TakeSeen() { return std::exchange(recorder_->seen, {}); }

  Camera* camera_ = nullptr;
  TouchRecorder* recorder_ = nullptr;
  ButtonFocus* focus_ = nullptr;
  GameObject* grid_ = nullptr;
  GameObject* over_ = nullptr;
  GameObject* back_ = nullptr;
};

// The arrows, the d-pad and the stick step alike: to the nearest shown button that way, a step
// to the side counting twice; where there is none, the focus stays.
TEST_F(ButtonFocusTest, ArrowsTheDpadAndTheStickMoveTheFocusToTheNearestShownButtonThatWay) {
  enum Way { Left, Right, Up, Down };
  const char* const keys[] = {"left", "right", "up", "down"};
  const char* const pad[] = {"dpleft", "dpright", "dpup", "dpdown"};
  const glm::vec2 stick[] = {{-1.0f, 0.0f}, {0.9f, 0.3f}, {0.0f, 0.7f}, {-0.2f, -1.0f}};
  const std::pair<Way, const char*> walk[] = {
      {Right, "TopRight"},    // the hidden button between is passed over
      {Right, "TopRight"},    // nothing further right
      {Down, "BottomRight"},  // straight below, not the back or restart buttons of the group
      {Left, "BottomLeft"},  {Up, "TopLeft"}, {Up, "TopLeft"}, {Down, "BottomLeft"},
  };
  for (const char* device : {"keys", "pad", "stick"}) {
    SCOPED_TRACE(device);
    BuildScreen();
    EXPECT_EQ(Focused(), "TopLeft");
    for (const auto& [way, expected] : walk) {
      if (device == std::string("keys")) PressKey(keys[way]);
      if (device == std::string("pad")) PressButton(pad[way]);
      if (device == std::string("stick")) PushStick(stick[way]);
      EXPECT_EQ(Focused(), expected) << "after " << keys[way];
      EXPECT_EQ(FramedButton(), expected);
    }
    EXPECT_EQ(TakeSeen(), Strings{}) << "moving the focus touches nothing";
  }
}

TEST_F(ButtonFocusTest, AStickHeldOverMovesOnceAndAgainOnlyAfterComingBack) {
  BuildScreen();
  InputFeed::AxisMove("lefty", -1.0f);
  Step(30);
  EXPECT_EQ(Focused(), "BottomLeft");
  InputFeed::AxisMove("leftx", 1.0f);  // now more right than down
  Step(30);
  EXPECT_EQ(Focused(), "BottomRight");
  InputFeed::AxisMove("leftx", 0.3f);  // back within half its travel: at rest
  InputFeed::AxisMove("lefty", 0.3f);
  Step();
  InputFeed::AxisMove("lefty", 1.0f);  // pushed up
  Step();
  EXPECT_EQ(Focused(), "TopRight");
}

// A confirm key puts the key finger down on the focused button and lifts it as the key comes
// up: the button sees the touch a tap on it would give.
TEST_F(ButtonFocusTest, AConfirmKeyPressesTheFocusedButtonUntilItComesUp) {
  struct Confirm {
    const char* name;
    void (*down)(std::string);
    void (*up)(std::string);
  };
  const Confirm confirms[] = {{"return", InputFeed::KeyDown, InputFeed::KeyUp},
                              {"space", InputFeed::KeyDown, InputFeed::KeyUp},
                              {"keypad enter", InputFeed::KeyDown, InputFeed::KeyUp},
                              {"a", InputFeed::ButtonDown, InputFeed::ButtonUp}};
  for (const Confirm& c : confirms) {
    SCOPED_TRACE(c.name);
    BuildScreen();
    PressKey("down");
    c.down(c.name);
    Step(2);
    EXPECT_EQ(TakeSeen(), Strings{"began BottomLeft"});
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, game::KeyFinger::kId);
    Step(10);
    EXPECT_EQ(TakeSeen(), Strings{}) << "held, it stays down";
    c.up(c.name);
    Step(2);
    EXPECT_EQ(TakeSeen(), Strings{"ended BottomLeft"});
  }
}

TEST_F(ButtonFocusTest, BackKeysAndTheRestartKeyTapTheirButtonsWhileTheyAreShown) {
  BuildScreen();
  for (const char* key : {"escape", "backspace"}) {
    PressKey(key);
    EXPECT_EQ(TakeSeen(), (Strings{"began Back", "ended Back"})) << key;
  }
  PressButton("b");
  EXPECT_EQ(TakeSeen(), (Strings{"began Back", "ended Back"}));
  PressKey("r");
  EXPECT_EQ(TakeSeen(), (Strings{"began Restart", "ended Restart"}));
  PressButton("start");
  PressKey("q");
  EXPECT_EQ(TakeSeen(), Strings{}) << "other keys tap nothing";
  back_->SetActive(false);
  PressKey("escape");
  EXPECT_EQ(TakeSeen(), Strings{});
}

// The focus and the hint show while keys or a gamepad were used last; a player's touch hides
// both, the key finger's does not.
TEST_F(ButtonFocusTest, TheFrameAndTheHintFollowTheDeviceUsedLast) {
  BuildScreen();
  EXPECT_EQ(FramedButton(), "none");
  EXPECT_EQ(Hint(), "none");
  PressKey("f1");
  EXPECT_EQ(FramedButton(), "TopLeft");
  EXPECT_EQ(Hint(), "grid keys");
  PressButton("x");
  EXPECT_EQ(Hint(), "grid pad");
  Down(1, 50.0f, 50.0f);
  Step();
  EXPECT_EQ(FramedButton(), "none");
  EXPECT_EQ(Hint(), "none");
  Up(1, 50.0f, 50.0f);
  Step();
  PushStick({0.0f, -1.0f});
  EXPECT_EQ(FramedButton(), "BottomLeft");
  EXPECT_EQ(Hint(), "grid pad");
  PressKey("return");
  EXPECT_EQ(FramedButton(), "BottomLeft");
  EXPECT_EQ(Hint(), "grid keys");
}

// A panel over the grid takes the keys while it is shown; the grid's focus waits for it.
TEST_F(ButtonFocusTest, TheFirstGroupWhosePanelIsShownTakesTheKeys) {
  BuildScreen();
  PressKey("right");
  over_->SetActiveRecursively(true);
  PressKey("down");
  EXPECT_EQ(FramedButton(), "OverButton");
  EXPECT_EQ(Hint(), "over keys");
  PressKey("return");
  PressKey("escape");
  EXPECT_EQ(TakeSeen(), (Strings{"began OverButton", "ended OverButton", "began OverButton",
                                 "ended OverButton"}));
  over_->SetActiveRecursively(false);
  Step();
  EXPECT_EQ(FramedButton(), "TopRight");
  EXPECT_EQ(Hint(), "grid keys");
}

TEST_F(ButtonFocusTest, AFocusedButtonHiddenPassesTheFocusToTheFirstShownOne) {
  BuildScreen();
  PressKey("down");
  focus_->groups[1].buttons[3]->SetActive(false);
  Step();
  EXPECT_EQ(FramedButton(), "TopLeft");
  grid_->SetActiveRecursively(false);
  Step();
  EXPECT_EQ(FramedButton(), "none");
  EXPECT_EQ(Hint(), "none");
}

// A press still held as its screen goes is taken away: the next screen sees it canceled, never
// released, so it acts on nothing there.
TEST_F(ButtonFocusTest, APressHeldAsTheScreenGoesEndsCanceled) {
  BuildScreen();
  KeyDown("return");
  Step(2);
  EXPECT_EQ(TakeSeen(), Strings{"began TopLeft"});
  BuildScreen();
  Step();
  KeyUp("return");
  Step(3);
  EXPECT_EQ(TakeSeen(), Strings{"canceled TopLeft"});
  EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
