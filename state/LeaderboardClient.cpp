#include "state/LeaderboardClient.h"

#include <cstdint>

#include "engine/services/LeaderboardService.h"
#include "state/Names.h"
#include "state/PersistentKeys.h"

namespace game {

namespace {

engine::LeaderboardService& Service() {
  return engine::Leaderboard::Service();
}

}  // namespace

void LeaderboardClient::Awake() {
  gameObject().DontDestroyOnLoad();
  // A show request made before the client exists is kept; everything else starts afresh.
  AuthenticationRequested = false;
  LeaderboardAvailable = false;
  PlayerAuthenticated = false;
  initialReportDone = false;
  ScoreReportPending = false;
}

void LeaderboardClient::Start() {
  LeaderboardAvailable = Service().IsAvailable();
}

void LeaderboardClient::Update() {
  if (!LeaderboardAvailable) return DropRequests();
  RequestOrPollAuthentication();
  // Requests wait while the player is not signed in.
  if (PlayerAuthenticated) ServeRequests();
}

void LeaderboardClient::RequestOrPollAuthentication() {
  if (!AuthenticationRequested) {
    Service().AuthenticateLocalPlayer();
    AuthenticationRequested = true;
  } else {
    PlayerAuthenticated = Service().IsLocalPlayerAuthenticated();
  }
}

void LeaderboardClient::ServeRequests() {
  if (!initialReportDone) {
    ReportBestScore();
    initialReportDone = true;
  }
  if (ScoreReportPending) {
    ReportBestScore();
    ScoreReportPending = false;
  }
  if (LeaderboardShowPending) {
    Service().ShowLeaderboard(engine::LeaderboardTimeScope::AllTime);
    LeaderboardShowPending = false;
  }
}

void LeaderboardClient::DropRequests() {
  LeaderboardShowPending = false;
  ScoreReportPending = false;
}

// The stored best, never the score of the run just finished.
void LeaderboardClient::ReportBestScore() {
  const int64_t best = engine::PlayerPrefs::GetInt(BestScoreKey);
  Service().ReportScore(best, LeaderboardId);
}

}  // namespace game
