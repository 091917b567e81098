#include "state/LeaderboardClient.h"

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/LeaderboardService.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"
#include "tests/support/GameFixture.h"
#include "tests/support/ScriptedLeaderboard.h"

namespace {

using engine::PlayerPrefs;
using game::LeaderboardClient;
using Requests = std::vector<std::string>;

// Builds the text the scripted service records for a report: Report(400) is "report 400 " followed
// by the leaderboard id.
std::string Report(int64_t score) {
  return "report " + std::to_string(score) + " " + game::LeaderboardId;
}

const std::string kShowAllTime = "show 2";

// A scene holding only the client, with a scripted service that is available and has not
// signed the player in.
class LeaderboardClientTest : public testing_support::GameFixture {
 protected:
  LeaderboardClientTest() {
    auto service = std::make_unique<engine::ScriptedLeaderboard>();
    service_ = service.get();
    engine::Leaderboard::Install(std::move(service));
    // The second scene has no client of its own, so whatever is served after loading it must come
    // from the one that was kept.
    scenes_.Register("Elsewhere", [](engine::Scene& scene) { scene.Create("Other"); });
  }
  ~LeaderboardClientTest() override { engine::Leaderboard::Install(nullptr); }

  void BuildClient() {
    Build([&](engine::Scene& scene) {
      clientObject_ = &scene.Create("LeaderboardClient");
      client_ = &clientObject_->AddComponent<LeaderboardClient>();
    });
    ASSERT_EQ(LiveClients(), 1) << "each case is served by one client";
  }

  int LiveClients() {
    int clients = 0;
    for (const auto& object : world().objects())
      clients += object->GetComponent<LeaderboardClient>().get() != nullptr;
    return clients;
  }

  // Builds the client and runs frames until the player is signed in and served once.
  void SignIn() {
    // The first of the two frames asks for sign-in and the second polls once without success; the
    // Step after the change then finds the player signed in. A failed ASSERT_TRUE leaves only this
    // helper, so the calling test would still run on.
    BuildClient();
    Step(2);
    service_->authenticated = true;
    Step();
    ASSERT_TRUE(LeaderboardClient::PlayerAuthenticated);
  }

  engine::ScriptedLeaderboard* service_ = nullptr;
  engine::GameObject* clientObject_ = nullptr;
  LeaderboardClient* client_ = nullptr;
};

TEST_F(LeaderboardClientTest, ItsFirstStepKeepsItAcrossLoadsAndClearsAllFlagsButTheShowRequest) {
  // All flags start out true, so each one found false afterwards was cleared by the client. The
  // show request survives, which lets a view asked for before the client existed still be opened.
  LeaderboardClient::LeaderboardAvailable = LeaderboardClient::AuthenticationRequested =
      LeaderboardClient::PlayerAuthenticated = LeaderboardClient::ScoreReportPending =
          LeaderboardClient::LeaderboardShowPending = true;
  BuildClient();
  EXPECT_TRUE(clientObject_->keptOnLoad());
  EXPECT_FALSE(LeaderboardClient::LeaderboardAvailable);
  EXPECT_FALSE(LeaderboardClient::AuthenticationRequested);
  EXPECT_FALSE(LeaderboardClient::PlayerAuthenticated);
  EXPECT_FALSE(LeaderboardClient::ScoreReportPending);
  EXPECT_FALSE(client_->initialReportDone);
  EXPECT_TRUE(LeaderboardClient::LeaderboardShowPending);
  // The first step makes no service call; the availability query belongs to the following frame.
  EXPECT_EQ(service_->availabilityQueries, 0);
}

TEST_F(LeaderboardClientTest, AnUnavailableServiceGetsNoRequestsAndPendingOnesAreDropped) {
  service_->available = false;
  LeaderboardClient::LeaderboardShowPending = true;
  BuildClient();
  Step();
  EXPECT_FALSE(LeaderboardClient::LeaderboardAvailable);
  EXPECT_FALSE(LeaderboardClient::LeaderboardShowPending);

  // The results screen asks after a run: the request is gone in the client's next frame.
  LeaderboardClient::ScoreReportPending = true;
  Step();
  EXPECT_FALSE(LeaderboardClient::ScoreReportPending);

  // Availability is decided once per launch, even if the service comes up later.
  service_->available = true;
  // Sign-in is scripted to succeed as well, so a client that wrongly resumed polling would show up
  // in the counts and requests below.
  service_->authenticated = true;
  Step(120);
  EXPECT_FALSE(LeaderboardClient::LeaderboardAvailable);
  EXPECT_EQ(service_->availabilityQueries, 1);
  EXPECT_EQ(service_->authenticationQueries, 0);
  EXPECT_EQ(service_->requests, Requests{});
}

TEST_F(LeaderboardClientTest, SignInIsAskedOnceThenPolledAndTheBestIsReportedOnceSignedIn) {
  BuildClient();
  Step();
  EXPECT_TRUE(LeaderboardClient::LeaderboardAvailable);
  EXPECT_TRUE(LeaderboardClient::AuthenticationRequested);
  EXPECT_EQ(service_->requests, Requests{"sign-in"});
  EXPECT_EQ(service_->authenticationQueries, 0);  // asking is all of the first frame

  Step(30);
  // One poll per frame, 30 in 30 frames, without sign-in being asked again.
  EXPECT_EQ(service_->authenticationQueries, 30);
  EXPECT_FALSE(LeaderboardClient::PlayerAuthenticated);
  EXPECT_EQ(service_->requests, Requests{"sign-in"});

  // The first report goes out whatever the score: 0 when no best was ever stored.
  service_->authenticated = true;
  Step();
  EXPECT_TRUE(LeaderboardClient::PlayerAuthenticated);
  EXPECT_TRUE(client_->initialReportDone);
  EXPECT_EQ(service_->requests, (Requests{"sign-in", Report(0)}));
  // Sixty more signed-in frames add nothing: the first report is sent once, and afterwards only a
  // pending flag causes another.
  Step(60);
  EXPECT_EQ(service_->requests, (Requests{"sign-in", Report(0)}));
  EXPECT_EQ(service_->availabilityQueries, 1);
}

// One case per stored best, each with a client of its own: a client outlives scene loads, so
// cases run one after another in one fixture would be served by all the clients they built.
class ReportedBestTest : public LeaderboardClientTest, public testing::WithParamInterface<int> {};

TEST_P(ReportedBestTest, TheReportedScoreIsTheStoredBestWidenedWithItsSign) {
  PlayerPrefs::TrySetInt(game::BestScoreKey, GetParam());
  SignIn();
  EXPECT_EQ(service_->requests, (Requests{"sign-in", Report(GetParam())}));
}

INSTANTIATE_TEST_SUITE_P(Bests, ReportedBestTest, testing::Values(1234, -5, INT_MIN, INT_MAX));

TEST_F(LeaderboardClientTest, ARunEndingBeforeSignInIsReportedTwiceThenTheWaitingViewOpens) {
  BuildClient();
  Step(5);
  // Stored after the client has started, so the 880 reported below shows that the best is read
  // when the report is sent.
  PlayerPrefs::TrySetInt(game::BestScoreKey, 880);
  LeaderboardClient::ScoreReportPending = true;
  LeaderboardClient::LeaderboardShowPending = true;
  Step(30);
  EXPECT_TRUE(LeaderboardClient::ScoreReportPending);  // waiting for sign-in
  EXPECT_TRUE(LeaderboardClient::LeaderboardShowPending);

  service_->authenticated = true;
  Step();
  // One frame sends everything in a fixed order: the first report owed after sign-in, the report
  // for the finished run, then the view. Both reports carry 880 because each sends the stored
  // best.
  EXPECT_EQ(service_->requests, (Requests{"sign-in", Report(880), Report(880), kShowAllTime}));
  EXPECT_FALSE(LeaderboardClient::ScoreReportPending);
  EXPECT_FALSE(LeaderboardClient::LeaderboardShowPending);
}

TEST_F(LeaderboardClientTest, EveryRunIsReportedAndEveryViewRequestServedInTheNextFrame) {
  SignIn();
  service_->requests.clear();
  PlayerPrefs::TrySetInt(game::BestScoreKey, 400);
  LeaderboardClient::ScoreReportPending = true;
  Step();
  EXPECT_EQ(service_->requests, Requests{Report(400)});

  // A run below the best reports the best again.
  LeaderboardClient::ScoreReportPending = true;
  Step();
  LeaderboardClient::LeaderboardShowPending = true;
  Step();
  EXPECT_EQ(service_->requests, (Requests{Report(400), Report(400), kShowAllTime}));
}

TEST_F(LeaderboardClientTest, RequestsWaitWhileThePlayerIsSignedOutAndTheFirstReportIsNotRepeated) {
  SignIn();
  service_->requests.clear();
  service_->authenticated = false;
  // Polling goes on after sign-in, so a lost sign-in clears PlayerAuthenticated in the next frame.
  Step();
  EXPECT_FALSE(LeaderboardClient::PlayerAuthenticated);
  LeaderboardClient::ScoreReportPending = true;
  LeaderboardClient::LeaderboardShowPending = true;
  Step(10);
  EXPECT_EQ(service_->requests, Requests{});

  service_->authenticated = true;
  Step();
  // The single report comes from the pending flag. Had signing in again repeated the first report,
  // Report(0) would appear twice.
  EXPECT_EQ(service_->requests, (Requests{Report(0), kShowAllTime}));
}

TEST_F(LeaderboardClientTest, TheClientGoesOnServingAfterASceneLoad) {
  SignIn();
  service_->requests.clear();
  engine::Application::LoadLevelAsync("Elsewhere");
  // The load requested above takes effect within this frame.
  Step();
  ASSERT_EQ(engineRef().sceneName(), "Elsewhere");
  EXPECT_TRUE(LeaderboardClient::PlayerAuthenticated);  // not cleared: no second first step
  LeaderboardClient::ScoreReportPending = true;
  Step();
  EXPECT_EQ(service_->requests, Requests{Report(0)});
}

}  // namespace
