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
  engine_.prefs().BeforeWriting(BestScoreKey, [this](int best) { KeepRunOf(best); });
  StoredBestRun();
}

RunRecorder::~RunRecorder() {
  engine_.prefs().BeforeWriting(BestScoreKey, nullptr);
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
}

void RunRecorder::Finish() {
  if (!recording_) return;
  EndRecording();
  bestRun_.Flush();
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

// Why a frame of this time cannot join the recording; none when it can.
std::optional<std::string> RunRecorder::WhyFrameIsNotHeld(double seconds) const {
  const std::vector<double>& times = run_->frameSeconds;
  const bool newRun = times.empty() || times.back() != seconds;
  if (!(seconds > 0.0 && seconds <= RecordingLimits::kLongestFrameSeconds)) {
    return "its frame time " + engine::NumberText(seconds) + " s is out of range";
  }
  if (std::ssize(times) == RecordingLimits::kMostFrames ||
      (newRun && writtenFrames_ == RecordingLimits::kMostWrittenFrames)) {
    return "a recording holds no more frames";
  }
  return std::nullopt;
}

bool RunRecorder::AddFrameTime(double seconds) {
  if (const std::optional<std::string> why = WhyFrameIsNotHeld(seconds)) {
    StopRecording(*why);
    return false;
  }
  std::vector<double>& times = run_->frameSeconds;
  writtenFrames_ += times.empty() || times.back() != seconds;
  times.push_back(seconds);
  return true;
}

// Called before every write of the settings that stores a best. The run that set it is written
// first, up to the frame under way (the one that revealed its results) where the recording
// holds it, and labelled with the best it set itself, never with a higher one another copy of
// the game merged into the settings. A crash between the two writes leaves a run that scored
// more than the stored best, which StoredBestRun takes as proof of that best.
void RunRecorder::KeepRunOf(int best) {
  if (!recording_ || bestKept_ || best <= run_->bestBefore) {
    bestRun_.Flush();
    return;
  }
  RunRecording run = *run_;
  if (inFrame_ && !WhyFrameIsNotHeld(engine_.frameSeconds())) {
    run.frameSeconds.push_back(engine_.frameSeconds());
  }
  const auto frames = static_cast<int>(run.frameSeconds.size());
  std::erase_if(run.events, [&](const RunRecording::Event& e) { return e.frame > frames; });
  run.score = best;
  bestKept_ = true;
  bestRun_.Offer(run);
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
  const std::optional<RunRecording> best = StoredBestRun();
  if (!best) return;
  for (const RunRecording::Pose& pose : best->poses) {
    GhostRun::BestRunPoses.push_back({pose.seconds, pose.x, pose.y, pose.angle});
  }
}

// The stored run is the best's when it scored the stored best. One that scored more was
// written before its best, which a crash kept from the settings: the best is raised to it (it
// is never lowered). One that scored less is not the best's run (that one's write was refused,
// or the best came from a settings file without one): it is not raced, and stays until a new
// best takes its place.
std::optional<RunRecording> RunRecorder::StoredBestRun() {
  std::optional<RunRecording> run = bestRun_.Load();
  if (!run) return std::nullopt;
  engine::PrefsStore& prefs = engine_.prefs();
  const int best = prefs.GetInt(BestScoreKey);
  if (run->score > best) prefs.SetInt(BestScoreKey, run->score);
  if (run->score >= best) return run;
  NoteOtherRun(*run, best);
  return std::nullopt;
}

void RunRecorder::NoteOtherRun(const RunRecording& run, int best) {
  if (otherRunNoted_) return;
  otherRunNoted_ = true;
  std::cerr << "note: the stored best run scored " << run.score << ", not the best score " << best
            << ", so it is not raced; the next best run takes its place\n";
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
