#pragma once

#include <functional>
#include <vector>

#include "engine/Scripting.h"

namespace game {

/// The best run raced again: its buggy drawn faintly where it was at this moment of its run,
/// and an arrow at the screen's edge while it is out of view. G shows and hides it.
class GhostRun : public engine::Behaviour {
 public:
  /// Where the best run's vehicle was drawn, `seconds` of game time after its run began.
  struct Pose {
    float seconds = 0.0f;
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;  ///< degrees about z
  };

  std::string_view TypeName() const override { return "GhostRun"; }
  void Update() override;
  // After the camera rig's, so the arrow sits at the edge of the view being drawn.
  void LateUpdate() override;

  /// The best run's poses in order of time, put in by the program as the run loads; empty
  /// before a first best, and then there is no ghost.
  static inline std::vector<Pose> BestRunPoses;
  /// Whether the ghost is shown; the program keeps it between launches.
  static inline bool Shown = true;
  /// Told when G changes Shown; none when nothing keeps the choice.
  static inline std::function<void(bool shown)> ShownChanged;

  /// The faint buggy, its wheels its children.
  engine::Ref<engine::GameObject> ghost;
  /// The arrows at the right and left edges, for a ghost ahead of or behind the view.
  engine::Ref<engine::GameObject> aheadMarker;
  engine::Ref<engine::GameObject> behindMarker;

 private:
  void ToggleOnKey();
  void FollowBestRun();
  void MarkWhenOutOfView();
  Pose PoseAt(double seconds) const;

  double runSeconds_ = 0.0;
};

}  // namespace game
