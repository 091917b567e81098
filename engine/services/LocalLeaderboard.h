#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/FileSystem.h"
#include "engine/prefs/RecordFile.h"
#include "engine/services/LeaderboardService.h"

namespace engine {

/// A leaderboard kept on this machine, for platforms without an online service. The best
/// reported scores of each leaderboard, each value once, are kept in a record file of
/// "leaderboard-id score" lines (see RecordFile: damage detected, the previous generation
/// kept, writes locked and merged, so two copies of the program keep the union of their
/// scores). A write the system refuses is reported and the scores kept for the next report
/// and the board's end. Sign-in succeeds a short while after it is asked for, as an online
/// one would. The view is added to every frame while it is open and, like a platform's own
/// view, takes every touch, key and button while it is: a tap, Escape, Backspace or the
/// gamepad's B closes it, and none of them reaches the game under it. It lists the positive
/// scores. Times are the engine's real time.
class LocalLeaderboard : public LeaderboardService {
 public:
  /// Real seconds between asking for sign-in and being signed in.
  static constexpr double kSignInSeconds = 1.5;
  /// Real seconds the view stays open unless closed earlier.
  static constexpr double kViewSeconds = 5.0;
  /// Entries the view lists.
  static constexpr size_t kViewEntries = 10;
  /// Entries kept for each leaderboard: its best distinct scores.
  static constexpr size_t kKeptEntries = 100;

  /// Reads the board file if there is one. The view shows the scores of defaultLeaderboardId.
  LocalLeaderboard(std::filesystem::path file, std::string defaultLeaderboardId);
  /// The same over another file layer (a test's, that refuses chosen steps).
  LocalLeaderboard(std::filesystem::path file, std::string defaultLeaderboardId, FileSystem& files);
  /// Writes the file if a write is still owed.
  ~LocalLeaderboard() override;

  bool IsAvailable() override { return true; }
  void AuthenticateLocalPlayer() override;
  bool IsLocalPlayerAuthenticated() override;
  /// Keeps the score even when the file cannot be written (reported); the next report writes
  /// it. A leaderboard id that could break the file's lines is reported and ignored.
  /// A score below the board's kKeptEntries best is not kept.
  void ReportScore(int64_t score, const std::string& leaderboardId) override;
  /// Opens the view. The board keeps no dates, so every scope lists the all-time scores.
  void ShowLeaderboard(LeaderboardTimeScope scope) override;
  /// Draws the open view over the frame: a veil and the top scores.
  void DrawView(RenderList& frame) const override;
  /// While the view is open: closes it on a tap or a back key and takes the frame's input.
  bool TakeViewInput() override;
  /// How the view writes a score (as the game writes its numbers); plain digits unless set.
  void SetScoreFormat(std::function<std::string(int64_t)> format) {
    scoreFormat_ = std::move(format);
  }

  /// The best n distinct scores of the default leaderboard, best first. A player who reports
  /// the same best after every run has one entry for it, not ten.
  std::vector<int64_t> TopScores(size_t n) const;
  /// Writes the file if a report could not be written; true when nothing is owed any more.
  bool Flush() override;
  /// True while the file lags behind the scores in memory.
  bool writeOwed() const { return writeOwed_; }
  /// True while the view is to be drawn.
  bool viewOpen() const;
  /// Closes the view before its time (the player dismissed it).
  void CloseView() { viewOpen_ = false; }

 private:
  /// The kept scores of each leaderboard id, best first.
  using Boards = std::map<std::string, std::vector<int64_t>>;
  bool Write();

  RecordFile records_;
  std::string defaultLeaderboardId_;
  Boards boards_;
  bool writeOwed_ = false;
  bool signInAsked_ = false;
  double signedInAt_ = 0.0;
  bool viewOpen_ = false;
  double viewClosesAt_ = 0.0;
  std::function<std::string(int64_t)> scoreFormat_ = [](int64_t score) {
    return std::to_string(score);
  };
};

}  // namespace engine
