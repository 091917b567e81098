/*
 * Answers each query from a field the test sets, counting the call, and appends sign-ins, reports
 * and shows to one shared list, so a test can check their order across all three kinds.
 */
#include "tests/support/ScriptedLeaderboard.h"

namespace engine {

bool ScriptedLeaderboard::IsAvailable() {
  ++availabilityQueries;
  return available;
}

void ScriptedLeaderboard::AuthenticateLocalPlayer() {
  requests.push_back("sign-in");
}

bool ScriptedLeaderboard::IsLocalPlayerAuthenticated() {
  ++authenticationQueries;
  return authenticated;
}

void ScriptedLeaderboard::ReportScore(int64_t score, const std::string& leaderboardId) {
  requests.push_back("report " + std::to_string(score) + " " + leaderboardId);
}

void ScriptedLeaderboard::ShowLeaderboard(LeaderboardTimeScope scope) {
  requests.push_back("show " + std::to_string(static_cast<int>(scope)));
}

}  // namespace engine
