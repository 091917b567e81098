/*
 * Tests the script that shows the leaderboard button and reacts to touches released on it. The
 * button and LeaderboardClient work together through the client's static flags: one says whether
 * the button is shown, one whether sign-in was requested, and one is set by a tap to ask for the
 * view. Without a client in the scene the tests set the flags by hand and check what a tap
 * changes; the last test adds the client and follows a tap through to the service's list of
 * requests. The tests count on the flags being false at the start.
 */
#include "state/LeaderboardButton.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/services/LeaderboardService.h"
#include "state/LeaderboardClient.h"
#include "state/Names.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedLeaderboard.h"

namespace {

using game::LeaderboardButton;
using game::LeaderboardClient;
using Requests = std::vector<std::string>;

// A camera, the button in front of it and the script on an object of its own, with a
// scripted service behind the leaderboard client's flags.
class LeaderboardButtonTest : public testing_support::GameFixture {
 protected:
  LeaderboardButtonTest() {
    auto service = std::make_unique<engine::ScriptedLeaderboard>();
    // The service is owned by Leaderboard once installed; this pointer stays good until the
    // destructor installs null.
    service_ = service.get();
    engine::Leaderboard::Install(std::move(service));
  }
  ~LeaderboardButtonTest() override { engine::Leaderboard::Install(nullptr); }

  void BuildButton(bool withClient = false) {
    Build([&](engine::Scene& scene) {
      auto& cameraObject = scene.Create("ButtonCamera");
      cameraObject.transform().SetPosition({0.0f, 0.0f, -10.0f});
      camera_ = &cameraObject.AddComponent<engine::Camera>();
      camera_->orthographicSize = 3.6f;
      button_ = &scene.Create("LeaderboardButton");
      button_->transform().SetPosition({2.0f, -1.0f, 0.0f});
      button_->AddComponent<engine::BoxCollider>().size = {1.0f, 1.0f, 1.0f};
      // The script must keep running while the button is inactive, as it is what shows the button
      // again.
      auto& script = scene.Create("Menu").AddComponent<LeaderboardButton>();
      script.leaderboardButton = button_;
      script.buttonCamera = camera_;
      if (withClient) scene.Create("Client").AddComponent<LeaderboardClient>();
    });
  }

  // Needs BuildButton first, since the camera and the button are null until then.
  glm::vec2 OnButton() const {
    return glm::vec2(camera_->WorldToScreenPoint(button_->transform().position()));
  }
  // The shift has to clear the button's collider, which is one unit high.
  glm::vec2 OffButton() const { return OnButton() + glm::vec2(0.0f, 200.0f); }

  // A finger pressed at one point and released at another, a frame each.
  void Tap(glm::vec2 down, glm::vec2 up, int finger = 0) {
    Down(finger, down.x, down.y);
    Step();
    Up(finger, up.x, up.y);
    Step();
  }

  engine::ScriptedLeaderboard* service_ = nullptr;
  engine::Camera* camera_ = nullptr;
  engine::GameObject* button_ = nullptr;
};

TEST_F(LeaderboardButtonTest, TheButtonIsShownOnlyWhileTheServiceIsAvailable) {
  BuildButton();
  // The button is built active; the script's first frame hides it because the flag is still false,
  // although the scripted service itself is available.
  ASSERT_TRUE(button_->active());
  Step();
  EXPECT_FALSE(button_->active());
  LeaderboardClient::LeaderboardAvailable = true;
  Step();
  EXPECT_TRUE(button_->active());
  LeaderboardClient::LeaderboardAvailable = false;
  Step();
  EXPECT_FALSE(button_->active());
}

TEST_F(LeaderboardButtonTest, AReleaseOnTheButtonAsksForTheViewOnceSignInWasRequested) {
  struct Case {
    const char* name;
    bool downOnButton;
    bool upOnButton;
    bool shows;
  };
  const Case cases[] = {
      {"on and off again", true, true, true},
      {"slid onto the button", false, true, true},
      {"slid off the button", true, false, false},
      {"elsewhere", false, false, false},
  };
  BuildButton();
  LeaderboardClient::LeaderboardAvailable = true;
  LeaderboardClient::AuthenticationRequested = true;
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // No client is there to take the request, so a flag set by one case would stay set for the
    // next.
    LeaderboardClient::LeaderboardShowPending = false;
    const glm::vec2 down = c.downOnButton ? OnButton() : OffButton();
    Down(0, down.x, down.y);
    Step();
    EXPECT_FALSE(LeaderboardClient::LeaderboardShowPending);  // a press alone does nothing
    // Only the place of the release decides: a finger put down elsewhere and lifted on the button
    // shows the view, the reverse does not.
    const glm::vec2 up = c.upOnButton ? OnButton() : OffButton();
    Up(0, up.x, up.y);
    Step();
    EXPECT_EQ(LeaderboardClient::LeaderboardShowPending, c.shows);
  }
  // The tap only sets the flag; passing it on to the service is the client's work.
  EXPECT_EQ(service_->requests, Requests{});
}

TEST_F(LeaderboardButtonTest, EveryTouchIsLookedAtSoASecondFingerReleasedOnTheButtonCounts) {
  BuildButton();
  LeaderboardClient::LeaderboardAvailable = true;
  LeaderboardClient::AuthenticationRequested = true;
  // Finger 0 stays down off the button for the whole test, so a script that looked at one touch
  // only could miss finger 1.
  Down(0, OffButton().x, OffButton().y);
  Step();
  Tap(OnButton(), OnButton(), 1);
  EXPECT_TRUE(LeaderboardClient::LeaderboardShowPending);
}

TEST_F(LeaderboardButtonTest, BeforeSignInWasRequestedATapAsksTheServiceForItDirectly) {
  BuildButton();
  LeaderboardClient::LeaderboardAvailable = true;
  Step();
  Tap(OnButton(), OnButton());
  EXPECT_EQ(service_->requests, Requests{"sign-in"});
  // The button does not mark sign-in as requested, and this tap is not remembered as a wish to see
  // the view.
  EXPECT_FALSE(LeaderboardClient::AuthenticationRequested);
  EXPECT_FALSE(LeaderboardClient::LeaderboardShowPending);
}

TEST_F(LeaderboardButtonTest, AHiddenButtonCannotBeTapped) {
  BuildButton();
  // With sign-in requested, a tap on a shown button would set the pending flag, so only its being
  // hidden can stop it here.
  LeaderboardClient::AuthenticationRequested = true;
  Step();
  Tap(OnButton(), OnButton());
  EXPECT_FALSE(LeaderboardClient::LeaderboardShowPending);
  EXPECT_EQ(service_->requests, Requests{});
}

TEST_F(LeaderboardButtonTest, ATapWhileSignInIsUnderWayOpensTheViewOnceThePlayerIsSignedIn) {
  BuildButton(true);
  Step(2);
  ASSERT_TRUE(button_->active());
  Tap(OnButton(), OnButton());
  // Half a minute's worth of waiting is not needed: thirty frames show that the tap neither
  // repeats the sign-in nor opens the view early.
  Step(30);
  EXPECT_EQ(service_->requests, Requests{"sign-in"});

  // The pending tap is served in the very next frame, with the report sent before the view is
  // asked for.
  service_->authenticated = true;
  Step();
  EXPECT_EQ(service_->requests,
            (Requests{"sign-in", "report 0 " + std::string(game::LeaderboardId), "show 2"}));
}

}  // namespace
