/*
 * Sums up a headless run as one line of text, from the objects in the world and the sounds the
 * backend has logged. Observe has to see every frame, because it detects a new run and counts
 * placed sections by comparing with the frame before. Line changes none of that: it counts the
 * sounds since the run's first frame and reads position, fuel and best score as they stand when
 * called.
 */
#include "app/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PrefsStore.h"
#include "hud/FuelStages.h"
#include "run/SectionRecycler.h"
#include "run/VehicleController.h"
#include "state/PersistentKeys.h"

namespace game {

namespace {

template <class T>
T* Find(engine::World& world) {
  // The first match in the world's order wins; null when no object has the component.
  T* found = nullptr;
  for (const auto& object : world.objects()) {
    if (!found) found = object->GetComponent<T>();
  }
  return found;
}

}  // namespace

void RunSummary::Observe(engine::Engine& engine) {
  const SectionRecycler* recycler = Find<SectionRecycler>(engine.world());
  // In a scene without a recycler the last run's counts stay as they were.
  if (!recycler) return;
  const int runId = recycler->gameObject().instanceId();
  if (runId != runId_) StartRun(runId);
  // Counts the change from false to true, not the frames it lasts: false, true, true, false, true
  // gives 2. StartRun clears wasPlaced_ first, so a new run that begins with the flag set counts
  // 1.
  if (recycler->placed && !wasPlaced_) ++sectionsPlaced_;
  wasPlaced_ = recycler->placed;
}

// Scenes load at the start of a frame, so the frame just run is the new run's first.
void RunSummary::StartRun(int runId) {
  runId_ = runId;
  firstFrame_ = backend_.frame();
  sectionsPlaced_ = 0;
  wasPlaced_ = false;
}

int RunSummary::CountSounds(bool (*match)(const std::string&)) const {
  const auto& sounds = backend_.sounds();
  return static_cast<int>(std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) {
    return s.frame >= firstFrame_ && match(s.clip);
  }));
}

std::string RunSummary::Line(engine::Engine& engine) const {
  std::ostringstream line;
  // Wide: a recording may tell of up to INT_MAX frames before its run.
  line << "frames=" << int64_t{framesBefore_} + engine.frames() << " scene=" << engine.sceneName();
  AddRunPairs(line, engine);
  line << " best=" << engine.prefs().GetInt(BestScoreKey);
  return line.str();
}

void RunSummary::AddRunPairs(std::ostringstream& line, engine::Engine& engine) const {
  const VehicleController* vehicle = Find<VehicleController>(engine.world());
  // Without a vehicle the line keeps just its frames, scene and best.
  if (!vehicle) return;
  const float x = vehicle->transform().position().x;
  line.setf(std::ios::fixed);
  line.precision(2);
  // The score is worked out from x, cut toward zero: 12.34 * 9 = 111.06 gives 111, and -0.5 gives
  // -4.
  line << " distance=" << x << " score=" << static_cast<int>(std::trunc(x * 9.0f))
       << " flips=" << CountSounds([](const std::string& c) { return c == "flip"; })
       << " landings=" << CountSounds([](const std::string& c) { return c == "landing"; })
       << " targets=" << CountSounds([](const std::string& c) { return c.starts_with("hit_"); })
       << " crashes=" << CountSounds([](const std::string& c) { return c == "crash"; })
       << " sections=" << sectionsPlaced_ << " fuel=" << FuelStages::FirstStageFuel << ","
       << FuelStages::SecondStageFuel << "," << FuelStages::ThirdStageFuel;
}

}  // namespace game
