#pragma once

#include "engine/services/LeaderboardService.h"

namespace engine {

/// The service of a platform without leaderboards: never available, and every request does
/// nothing.
class UnavailableLeaderboard : public LeaderboardService {
 public:
  bool IsAvailable() override { return false; }
  void AuthenticateLocalPlayer() override {}
  bool IsLocalPlayerAuthenticated() override { return false; }
  void ReportScore(int64_t, const std::string&) override {}
  void ShowLeaderboard(LeaderboardTimeScope) override {}
};

}  // namespace engine
