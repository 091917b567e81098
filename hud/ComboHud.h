#pragma once

#include <vector>

#include "engine/Scripting.h"

namespace game {

/// The flip combo display: runs the combo meter down, ends the combo when it is used up, and
/// shows the meter, the combo count, its badge and the last landing's grade.
class ComboHud : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "ComboHud"; }
  void Start() override;
  void Update() override;

  /// Share of the combo time left: 1 right after a flip, 0 when no combo runs.
  static inline float ComboMeter = 0.0f;
  /// False asks for the combo badges and labels to be redrawn.
  static inline bool ComboShown = false;
  /// A landing grade waiting to be shown (3 best, 1 lowest), 0 when none.
  static inline int LandingGrade = 0;

  /// The bar whose local x scale shows the meter.
  engine::Ref<engine::GameObject> meterBar;
  /// Entry n - 1 is the badge of a combo of n flips; entry 4 also stands for more (at least five).
  std::vector<engine::Ref<engine::GameObject>> comboBadges;
  /// Shown behind the combo display while a combo is displayed.
  engine::Ref<engine::GameObject> comboBackdrop;
  /// Both show the combo count.
  engine::Ref<engine::GameObject> comboLabel1;
  engine::Ref<engine::GameObject> comboLabel2;
  /// The trail that emits while the meter runs.
  engine::Ref<engine::GameObject> comboEmitter;
  /// Entry g - 1 is the badge of landing grade g (at least three).
  std::vector<engine::Ref<engine::GameObject>> gradeBadges;
  /// The end of the current combo has been handled.
  bool comboEnded = false;

 private:
  void RunDownOrEnd();
  void RunDown();
  void EndCombo();
  void ShowMeterOnBar();
  void RedrawCombo();
  void ShowCombo();
  void ClearCombo();
  void ShowLandingGrade();
  void ShowCountOnLabels();
  void SetTrail(bool on);
  void HideComboBadges();
  void HideGradeBadges();
  void SetBackdropAndLabelsShown(bool shown);
};

}  // namespace game
