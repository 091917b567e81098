#pragma once

#include "engine/Scripting.h"

namespace game {

/// The run's live score, computed as the results screen computes the final one, and the stored
/// best score, each on two labels.
class ScoreReadout : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ScoreReadout"; }
  void Start() override;
  void Update() override;

  /// The label being written.
  engine::Ref<engine::TextMesh> labelMesh;
  /// Both show the live score.
  engine::Ref<engine::GameObject> liveLabel1;
  engine::Ref<engine::GameObject> liveLabel2;
  /// Both show the best score stored when the scene started.
  engine::Ref<engine::GameObject> bestLabel1;
  engine::Ref<engine::GameObject> bestLabel2;
  /// The vehicle, whose world x gives the score.
  engine::Ref<engine::GameObject> trackedObject;
  /// The live score of the latest frame.
  int liveScore = 0;

 private:
  void ShowBestScore(engine::GameObject& label);
  void SetLabelText(engine::GameObject& label, int value);
};

}  // namespace game
