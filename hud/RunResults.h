#pragma once

#include <functional>
#include <vector>

#include "engine/Scripting.h"

namespace game {

/// The results screen that ends a run: once the vehicle is out of fuel and has stopped, it
/// hides the run's display, counts the score up, keeps a new best and offers the next scene.
class RunResults : public engine::Behaviour {
 public:
  /// Set by a program that can play the run just ended again, from where it started; it takes
  /// over before the next frame. Empty where none can: the watch button is not shown.
  static inline std::function<void()> WatchRun;

  std::string_view TypeName() const override { return "RunResults"; }
  void Start() override;
  void Update() override;

  /// Leads to the main menu.
  engine::Ref<engine::GameObject> menuButton;
  /// Leads to another run.
  engine::Ref<engine::GameObject> retryButton;
  /// Leads to the upgrades screen.
  engine::Ref<engine::GameObject> upgradesButton;
  /// Plays the run again through WatchRun; shown only where the program offers that.
  engine::Ref<engine::GameObject> watchButton;
  /// Both show the counted score.
  engine::Ref<engine::GameObject> scoreLabel1;
  engine::Ref<engine::GameObject> scoreLabel2;
  /// Both show the best score stored when the scene started.
  engine::Ref<engine::GameObject> bestLabel1;
  engine::Ref<engine::GameObject> bestLabel2;
  /// The camera through which touches are cast onto the buttons.
  engine::Ref<engine::Camera> buttonCamera;
  /// The player's vehicle, with a rigid body.
  engine::Ref<engine::GameObject> vehicle;
  /// The run's display; its first five entries are hidden when the run ends.
  std::vector<engine::Ref<engine::GameObject>> inRunObjects;
  /// The label being written.
  engine::Ref<engine::TextMesh> labelMesh;
  /// Shown, with a sound and a burst, once the count passes the previous best.
  engine::Ref<engine::GameObject> newBestBadge;
  /// Played every frame while the score counts up.
  engine::AudioClipPtr tickSound;
  /// Played once when the count passes the previous best.
  engine::AudioClipPtr newBestSound;
  /// Played when a touch begins on a button.
  engine::AudioClipPtr buttonSound;
  /// Hidden until the results are revealed.
  engine::Ref<engine::GameObject> resultsPanel;

  /// The results have been revealed.
  bool resultsShown = false;
  /// The end of the run has been detected.
  bool runOver = false;
  /// Seconds left before the reveal; runs down only once the run is over.
  float revealDelay = 0.0f;
  /// The score now displayed.
  int shownScore = 0;
  /// The count-up accumulator.
  float countValue = 0.0f;
  /// The run's score, fixed at the reveal.
  int finalScore = 0;
  /// The best score as stored when the scene started.
  int previousBest = 0;
  /// The new-best sound and burst have played.
  bool newBestCelebrated = false;

 private:
  void DetectEndOfRun();
  void HideInRunObjects();
  void RunDownDelay();
  void Reveal();
  void ShowResultsObjects();
  void StoreBestScore();
  void ShowResults();
  void CountUp();
  void CelebrateNewBest();
  void HandleTouches();
  void HandleTouch(int index);
  void PlayButtonSoundIfHit(const engine::Collider* hit);
  void ActOnButtonHit(const engine::Collider* hit);
  void SetLabelText(engine::GameObject& label, int value);
  void PlaySound(const engine::AudioClipPtr& clip);
};

}  // namespace game
