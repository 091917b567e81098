#pragma once

#include "engine/Scripting.h"

namespace game {

/// Talks to the leaderboard service: authentication, score reports, the leaderboard view.
/// It lives for the whole launch (kept across scene loads); other scripts ask it for a report
/// or the view through its class-wide flags.
class LeaderboardClient : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "LeaderboardClient"; }
  void Awake() override;
  void Start() override;
  void Update() override;

  /// The leaderboard service is available.
  static inline bool LeaderboardAvailable = false;
  /// Authentication of the local player has been requested.
  static inline bool AuthenticationRequested = false;
  /// The local player is authenticated.
  static inline bool PlayerAuthenticated = false;
  /// The best score is to be reported.
  static inline bool ScoreReportPending = false;
  /// The leaderboard is to be shown.
  static inline bool LeaderboardShowPending = false;

  /// This client has made its first report since it started.
  bool initialReportDone = false;

 private:
  void RequestOrPollAuthentication();
  void ServeRequests();
  void DropRequests();
  void ReportBestScore();
};

}  // namespace game
