#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/services/LeaderboardService.h"

namespace engine {

/// A service for tests: it answers what the test set and records every call.
class ScriptedLeaderboard : public LeaderboardService {
 public:
  /// The answer of IsAvailable.
  bool available = true;
  /// The answer of IsLocalPlayerAuthenticated; sign-in never changes it by itself.
  bool authenticated = false;

  /// Number of calls of each query.
  int availabilityQueries = 0;
  int authenticationQueries = 0;
  /// Every request in the order made, as text: "sign-in", "report 42 board-id", "show 2"
  /// (the time scope's number).
  std::vector<std::string> requests;

  bool IsAvailable() override;
  void AuthenticateLocalPlayer() override;
  bool IsLocalPlayerAuthenticated() override;
  void ReportScore(int64_t score, const std::string& leaderboardId) override;
  void ShowLeaderboard(LeaderboardTimeScope scope) override;
};

}  // namespace engine
