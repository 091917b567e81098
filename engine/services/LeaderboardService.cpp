/*
 * Holds the process's one leaderboard service, with a static unavailable one answering while none
 * is installed.
 */
#include "engine/services/LeaderboardService.h"

#include <utility>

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

std::unique_ptr<LeaderboardService> Leaderboard::Install(
    std::unique_ptr<LeaderboardService> service) {
  // Ownership of the old service passes to the caller; ignoring the result destroys it.
  return std::exchange(installed, std::move(service));
}

}  // namespace engine
