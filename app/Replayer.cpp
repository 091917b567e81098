#include "app/Replayer.h"

#include "app/SharedStart.h"
#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/input/InputFeed.h"
#include "state/SceneNames.h"

namespace game {

namespace {

engine::InputScript HeldScript(const RunRecording& run) {
  std::string script;
  for (const std::string& line : run.held) script += "1 " + line + "\n";
  return engine::InputScript::Parse(script);
}

}  // namespace

Replayer::Replayer(engine::Engine& engine, const RunRecording& run)
    : engine_(engine),
      run_(run),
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
// reads it as held, not as just pressed.
void Replayer::Start() {
  held_.Feed(1);
  engine::InputFeed::BuildFrame();
  engine::FrameClock::Restore(run_.clock);
  engine_.QueueLoad(RunScene);
}

bool Replayer::FeedNextFrame() {
  if (frame_ == static_cast<int>(run_.frameSeconds.size())) return false;
  events_.Feed(++frame_);
  return true;
}

}  // namespace game
