#include "app/Replayer.h"

#include <iostream>

#include "app/RunStateHash.h"
#include "app/SharedStart.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputFeed.h"
#include "engine/prefs/PrefsStore.h"
#include "hud/RunResults.h"
#include "state/PersistentKeys.h"
#include "state/SceneNames.h"

namespace game {

namespace {

// The results of any run count up within this many frames past the recording's end (a score
// of 100,000 counts up in 143 s); a replay goes no further.
constexpr int kMostFramesToResults = 60 * 60 * 5;

engine::InputScript HeldScript(const RunRecording& run) {
  std::string script;
  for (const std::string& line : run.held) script += "1 " + line + "\n";
  return engine::InputScript::Parse(script);
}

}  // namespace

Replayer::Replayer(engine::Engine& engine, const RunRecording& run, Ending ending)
    : engine_(engine),
      run_(run),
      ending_(ending),
      events_(engine::InputScript::Parse(run.EventScript())),
      held_(HeldScript(run)) {
  SharedStart::Restore(run.shared);
  SharedStart::Restore(run.upgrades);
  hookBefore_ = engine_.SetLoadHook([this](const std::string& scene) {
    if (scene != RunScene) return;
    SharedStart::Restore(run_.shared);
    SharedStart::Restore(run_.upgrades);
    engine::Random::InitState(run_.seed);
  });
}

Replayer::~Replayer() {
  engine_.SetLoadHook(std::move(hookBefore_));
}

// What was held as the run began is built into the input once, so that the run's first frame
// reads it as held, not as just pressed. The results show the best the run had to beat, as
// they did.
void Replayer::Start() {
  held_.Feed(1);
  engine::InputFeed::BuildFrame();
  engine::FrameClock::Restore(run_.clock);
  engine_.prefs().SetInt(BestScoreKey, run_.bestBefore);
  engine_.QueueLoad(RunScene);
}

bool Replayer::FeedNextFrame() {
  const auto recorded = static_cast<int>(run_.frameSeconds.size());
  if (frame_ < recorded) {
    events_.Feed(++frame_);
    return true;
  }
  if (ending_ == Ending::LastFrame || frame_ >= recorded + kMostFramesToResults) return false;
  if (!ResultsUnderWay()) return false;
  ++frame_;
  return true;
}

void Replayer::AfterFrame() {
  if (nextCheck_ == run_.checks.size() || run_.checks[nextCheck_].frame != frame_) return;
  const bool same = RunStateHash(engine_) == run_.checks[nextCheck_++].hash;
  if (same || leftRunAt_ != 0) return;
  leftRunAt_ = frame_;
  std::cerr << "rocket-run: the replay left the recorded run at frame " << frame_ << "\n";
}

// The run is over but its results are yet to show or still counting the score up.
bool Replayer::ResultsUnderWay() const {
  for (const auto& object : engine_.world().objects()) {
    const RunResults* results = object->GetComponent<RunResults>();
    if (!results) continue;
    return results->runOver &&
           !(results->resultsShown && results->shownScore >= results->finalScore);
  }
  return false;
}

}  // namespace game
