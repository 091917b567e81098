#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace engine {

struct RenderList;

/// Which scores a leaderboard view shows, numbered as platform services number them.
enum class LeaderboardTimeScope { Today = 0, ThisWeek = 1, AllTime = 2 };

/// The platform's leaderboard service: the local player's sign-in, score reports and the
/// leaderboard view. Every call comes from the main loop and returns at once; sign-in and
/// submission go on by themselves, and the caller learns of sign-in only by asking again.
class LeaderboardService {
 public:
  virtual ~LeaderboardService() = default;
  /// False where the platform or device has no such service.
  virtual bool IsAvailable() = 0;
  /// Starts the platform's sign-in of the local player.
  virtual void AuthenticateLocalPlayer() = 0;
  /// The local player's sign-in state now; it may change at any time.
  virtual bool IsLocalPlayerAuthenticated() = 0;
  /// Submits a score to a leaderboard; the outcome is not reported back.
  virtual void ReportScore(int64_t score, const std::string& leaderboardId) = 0;
  /// Presents the view of the default leaderboard over the game; the view closes itself.
  virtual void ShowLeaderboard(LeaderboardTimeScope scope) = 0;
  /// Adds the service's own view to a frame while it is open (services that draw one).
  virtual void DrawView(RenderList&) const {}
  /// Called with each frame's input before any script sees it. While the service's own view
  /// is open it takes the input, closing the view when the player dismisses it, and returns
  /// true: the engine then hands the scripts none of that frame's input.
  virtual bool TakeViewInput() { return false; }
  /// Stores what could not be stored yet (a local board's refused write); called at exit.
  /// True when nothing is owed any more.
  virtual bool Flush() { return true; }
};

/// Where scripts reach the leaderboard service: the one the program installed at start-up,
/// or an unavailable one until it does so (and after Install(nullptr)). One service serves
/// the whole process, across scene loads and engines.
class Leaderboard {
 public:
  /// The installed service.
  static LeaderboardService& Service();
  /// Makes the service the one scripts reach; null puts the unavailable one back. Returns the
  /// service it replaces (null for the unavailable one).
  static std::unique_ptr<LeaderboardService> Install(std::unique_ptr<LeaderboardService> service);
};

}  // namespace engine
