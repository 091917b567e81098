/*
 * Service() answers with the installed service or a static unavailable one; Install destroys the
 * service it replaces, so references to that one must be dropped.
 */
#include "engine/services/LeaderboardService.h"

#include "engine/services/UnavailableLeaderboard.h"

namespace engine {

namespace {

UnavailableLeaderboard unavailable;
std::unique_ptr<LeaderboardService> installed;

}  // namespace

LeaderboardService& Leaderboard::Service() {
  if (installed) return *installed;
  return unavailable;
}

void Leaderboard::Install(std::unique_ptr<LeaderboardService> service) {
  installed = std::move(service);
}

}  // namespace engine
