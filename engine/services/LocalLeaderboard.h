#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/services/LeaderboardService.h"

namespace engine {

/// A leaderboard kept on this machine, for platforms without an online service. Every report
/// is a line of a small text file ("leaderboard-id score"), kept for good: each report rewrites
/// the whole file safely (temporary file, sync, rename), so earlier lines are never lost. A
/// damaged file is reported and set aside, never deleted, and the board starts empty. Sign-in
/// succeeds a short while after it is asked for, as an online one would. The view is added to
/// every frame while it is open. Times are the engine's real time.
class LocalLeaderboard : public LeaderboardService {
 public:
  /// Real seconds between asking for sign-in and being signed in.
  static constexpr double kSignInSeconds = 1.5;
  /// Real seconds the view stays open unless closed earlier.
  static constexpr double kViewSeconds = 5.0;
  /// Entries the view lists.
  static constexpr size_t kViewEntries = 10;

  /// Reads the board file if there is one. The view shows the scores of defaultLeaderboardId.
  LocalLeaderboard(std::filesystem::path file, std::string defaultLeaderboardId);

  bool IsAvailable() override { return true; }
  void AuthenticateLocalPlayer() override;
  bool IsLocalPlayerAuthenticated() override;
  /// Keeps the score even when the file cannot be written (reported); the next report writes
  /// it. A leaderboard id that could break the file's lines is reported and ignored.
  void ReportScore(int64_t score, const std::string& leaderboardId) override;
  /// Opens the view. The board keeps no dates, so every scope lists the all-time scores.
  void ShowLeaderboard(LeaderboardTimeScope scope) override;
  /// Draws the open view over the frame: a veil and the top scores.
  void DrawView(RenderList& frame) const override;

  /// The best n distinct scores of the default leaderboard, best first. A player who reports
  /// the same best after every run has one entry for it, not ten.
  std::vector<int64_t> TopScores(size_t n) const;
  /// True while the view is to be drawn.
  bool viewOpen() const;
  /// Closes the view before its time (the player dismissed it).
  void CloseView() { viewOpen_ = false; }

 private:
  struct Report {
    std::string leaderboardId;
    int64_t score;
  };
  void Load();
  void Write() const;

  std::filesystem::path file_;
  std::string defaultLeaderboardId_;
  std::vector<Report> reports_;
  bool signInAsked_ = false;
  double signedInAt_ = 0.0;
  bool viewOpen_ = false;
  double viewClosesAt_ = 0.0;
};

}  // namespace engine
