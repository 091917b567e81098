#include "app/RunRecorder.h"

#include <iostream>

#include "app/RecordingLimits.h"
#include "app/RunStateHash.h"
#include "app/SharedStart.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PrefsStore.h"
#include "run/GhostRun.h"
#include "run/VehicleController.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"

namespace game {

namespace {

// Ten poses a second draw a smooth ghost and keep a five-minute run small.
constexpr double kPosePeriod = 0.1;
// A state check a second tells within a second where a replay left its run.
constexpr double kCheckPeriod = 1.0;

// A clock a recording can start from (the reader's bounds).
bool ClockFits(const engine::FrameClock::State& c) {
  using namespace RecordingLimits;
  return c.unscaledDeltaTime >= 0.0f && c.unscaledDeltaTime <= kLongestFrameSeconds &&
         c.timeScale >= 0.0f && c.timeScale <= kMostTimeScale && c.deltaTime >= 0.0f &&
         c.deltaTime <= kLongestFrameSeconds * kMostTimeScale && c.time >= 0.0 &&
         c.time <= kMostClockSeconds && c.realtime >= 0.0 && c.realtime <= kMostClockSeconds &&
         c.frameCount >= 0 && c.frameCount <= kMostFramesBefore;
}

VehicleController* FindVehicle(engine::World& world) {
  for (const auto& object : world.objects()) {
    if (auto* vehicle = object->GetComponent<VehicleController>().get()) return vehicle;
  }
  return nullptr;
}

}  // namespace

RunRecorder::RunRecorder(engine::Engine& engine, std::string gameVersion, uint32_t seed,
                         BestRunFile& bestRun)
    : engine_(engine),
      gameVersion_(std::move(gameVersion)),
      bestRun_(bestRun),
      firstSeed_(seed),
      seeds_(seed) {
  engine_.SetLoadHook([this](const std::string& scene) { OnLoad(scene); });
  engine::InputFeed::Watch([this](const std::string& line) { Hear(line); });
}

RunRecorder::~RunRecorder() {
  engine::InputFeed::Watch(nullptr);
  engine_.SetLoadHook(nullptr);
}

void RunRecorder::BeforeFrame() {
  for (const std::string& line : frameEvents_) held_.Apply(line);
  frameEvents_.clear();
  clockBefore_ = engine::FrameClock::Capture();
  inFrame_ = true;
  if (recording_) ++runFrame_;
}

void RunRecorder::AfterFrame() {
  inFrame_ = false;
  if (!recording_ || runFrame_ == 0) return;
  if (!AddFrameTime(engine_.frameSeconds())) return;
  // Awake has put them in by the end of the run's first frame.
  if (runFrame_ == 1) run_->upgrades = SharedStart::CaptureUpgrades();
  SamplePose();
  CheckState();
  KeepNewBest();
}

void RunRecorder::Finish() {
  if (!recording_) return;
  EndRecording();
  if (run_) KeepNewBest();
}

// Input of a frame that loaded another scene, or that was not recorded, is of no frame of the
// run; a run ended before its first frame played nothing to keep.
void RunRecorder::EndRecording() {
  recording_ = false;
  const auto frames = static_cast<int>(run_->frameSeconds.size());
  std::erase_if(run_->events, [&](const RunRecording::Event& e) { return e.frame > frames; });
  if (frames == 0) run_.reset();
}

// At a bound of what a recording may hold the run goes on unrecorded: the recording so far
// stays, as long as the reader reads.
void RunRecorder::StopRecording(const std::string& why) {
  std::cerr << "rocket-run: the run is no longer recorded after its frame "
            << run_->frameSeconds.size() << ": " << why << "\n";
  EndRecording();
}

// The run plays as any other, unrecorded.
void RunRecorder::NotRecorded() {
  std::cerr << "rocket-run: the run is not recorded: the clock is out of the range a recording "
               "holds\n";
  recording_ = false;
  run_.reset();
}

bool RunRecorder::AddFrameTime(double seconds) {
  std::vector<double>& times = run_->frameSeconds;
  const bool newRun = times.empty() || times.back() != seconds;
  if (!(seconds > 0.0 && seconds <= RecordingLimits::kLongestFrameSeconds)) {
    StopRecording("its frame time " + engine::NumberText(seconds) + " s is out of range");
  } else if (std::ssize(times) == RecordingLimits::kMostFrames ||
             (newRun && writtenFrames_ == RecordingLimits::kMostWrittenFrames)) {
    StopRecording("a recording holds no more frames");
  } else {
    writtenFrames_ += newRun;
    times.push_back(seconds);
  }
  return recording_;
}

// A new best is kept as the frame that stored it ends, not only as the run does, so that a
// program that ends on the results (a page closed there) keeps it too.
void RunRecorder::KeepNewBest() {
  if (bestKept_) return;
  const int best = engine_.prefs().GetInt(BestScoreKey);
  if (best <= run_->bestBefore) return;
  run_->score = best;
  bestRun_.Offer(*run_);
  bestKept_ = true;
}

// The run just ended may have set the best the next one races.
void RunRecorder::OnLoad(const std::string& scene) {
  Finish();
  if (scene != RunScene) return;
  GiveGhostTheBestRun();
  StartRun();
}

void RunRecorder::GiveGhostTheBestRun() {
  GhostRun::BestRunPoses.clear();
  const std::optional<RunRecording> best = bestRun_.Load();
  if (!best) return;
  for (const RunRecording::Pose& pose : best->poses) {
    GhostRun::BestRunPoses.push_back({pose.seconds, pose.x, pose.y, pose.angle});
  }
}

// A run loaded in a frame takes that frame's input and time; one loaded before the first
// frame starts with the next.
void RunRecorder::StartRun() {
  RunRecording run;
  run.gameVersion = gameVersion_;
  run.seed = NextSeed();
  run.framesBefore = engine_.frames();
  run.bestBefore = engine_.prefs().GetInt(BestScoreKey);
  run.clock = inFrame_ ? clockBefore_ : engine::FrameClock::Capture();
  run.shared = SharedStart::CaptureShared();
  run.held = held_.Events();
  runFrame_ = inFrame_ ? 1 : 0;
  if (inFrame_) {
    for (const std::string& line : frameEvents_) run.events.push_back({1, line});
  }
  engine::Random::InitState(run.seed);
  run_ = std::move(run);
  recording_ = true;
  if (!ClockFits(run_->clock)) NotRecorded();
  bestKept_ = false;
  writtenFrames_ = 0;
  nextPoseSeconds_ = 0.0;
  nextCheckSeconds_ = kCheckPeriod;
  vehicle_ = nullptr;
}

void RunRecorder::Hear(const std::string& line) {
  frameEvents_.push_back(line);
  if (!recording_ || runFrame_ == 0) return;
  if (std::ssize(run_->events) == RecordingLimits::kMostEvents) {
    StopRecording("a recording holds no more input events");
  } else {
    run_->events.push_back({runFrame_, line});
  }
}

void RunRecorder::SamplePose() {
  const double seconds = engine::Time::time() - run_->clock.time;
  if (seconds < nextPoseSeconds_) return;
  if (!vehicle_) vehicle_ = FindVehicle(engine_.world());
  if (!vehicle_) return;
  if (std::ssize(run_->poses) == RecordingLimits::kMostPoses) {
    StopRecording("a recording holds no more poses");
    return;
  }
  const engine::Transform& body = vehicle_->transform();
  run_->poses.push_back(
      {static_cast<float>(seconds), body.position().x, body.position().y, body.eulerAngles().z});
  while (nextPoseSeconds_ <= seconds) nextPoseSeconds_ += kPosePeriod;
}

void RunRecorder::CheckState() {
  if (!recording_) return;
  const double seconds = engine::Time::time() - run_->clock.time;
  if (seconds < nextCheckSeconds_) return;
  if (std::ssize(run_->checks) == RecordingLimits::kMostChecks) {
    StopRecording("a recording holds no more state checks");
    return;
  }
  run_->checks.push_back({runFrame_, RunStateHash(engine_)});
  while (nextCheckSeconds_ <= seconds) nextCheckSeconds_ += kCheckPeriod;
}

uint32_t RunRecorder::NextSeed() {
  return runs_++ == 0 ? firstSeed_ : static_cast<uint32_t>(seeds_());
}

}  // namespace game
