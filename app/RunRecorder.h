#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "app/BestRunFile.h"
#include "app/HeldInput.h"
#include "app/RunRecording.h"
#include "engine/core/Object.h"

namespace engine {
class Engine;
}

namespace game {

class VehicleController;

/// Records every run of the program as it is played: reseeds the scripts' random numbers as
/// each run loads (the first run from the program's seed, later ones from seeds drawn from
/// it), so that no run depends on what was drawn before it, and keeps what the run starts
/// from, each frame's time, the input fed from outside, a hash of the run's state every second
/// and the vehicle's pose ten times a second. A run that sets a new best is stored as the best run,
/// with its own score, just before the settings store that best (so that the best and its run
/// stay together through a crash), and each run is given the stored best's poses for its ghost.
/// At a bound of RecordingLimits it stops recording the run, which goes on, and says so.
class RunRecorder {
 public:
  RunRecorder(engine::Engine& engine, std::string gameVersion, uint32_t seed, BestRunFile& bestRun);
  ~RunRecorder();
  RunRecorder(const RunRecorder&) = delete;
  RunRecorder& operator=(const RunRecorder&) = delete;

  /// Called before each frame's input is fed.
  void BeforeFrame();
  /// Called after each frame.
  void AfterFrame();
  /// Ends the run being recorded (at exit, or as the run is watched, or another scene loads)
  /// and writes a best run the disk refused before.
  void Finish();
  /// The run recorded last, up to its last frame; none before a first run.
  const std::optional<RunRecording>& lastRun() const { return run_; }

 private:
  void OnLoad(const std::string& scene);
  void GiveGhostTheBestRun();
  std::optional<RunRecording> StoredBestRun();
  void NoteOtherRun(const RunRecording& run, int best);
  void StartRun();
  void EndRecording();
  void StopRecording(const std::string& why);
  void NotRecorded();
  std::optional<std::string> WhyFrameIsNotHeld(double seconds) const;
  bool AddFrameTime(double seconds);
  void Hear(const std::string& line);
  void SamplePose();
  void CheckState();
  void KeepRunOf(int best);
  uint32_t NextSeed();

  engine::Engine& engine_;
  std::string gameVersion_;
  BestRunFile& bestRun_;
  uint32_t firstSeed_;
  std::mt19937 seeds_;
  int runs_ = 0;
  HeldInput held_;                        // as the frame under way began
  std::vector<std::string> frameEvents_;  // fed for the frame under way
  engine::FrameClock::State clockBefore_;
  bool inFrame_ = false;
  std::optional<RunRecording> run_;
  bool recording_ = false;
  int runFrame_ = 0;       // of the frame under way, the run's first being 1; 0 before it
  bool bestKept_ = false;  // the run's new best is offered as the best run
  bool otherRunNoted_ = false;
  int64_t writtenFrames_ = 0;  // runs of equal frame times, as the recording writes them
  double nextPoseSeconds_ = 0.0;
  double nextCheckSeconds_ = 0.0;
  engine::Ref<VehicleController> vehicle_;
};

}  // namespace game
