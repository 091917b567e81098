#include "app/RunSummary.h"

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "hud/FuelStages.h"
#include "run/SectionRecycler.h"
#include "run/VehicleController.h"

namespace game {

namespace {

template <class T>
T* Find(engine::World& world) {
  T* found = nullptr;
  for (const auto& object : world.objects()) {
    if (!found) found = object->GetComponent<T>();
  }
  return found;
}

int Count(const engine::HeadlessBackend& backend, bool (*match)(const std::string&)) {
  const auto& sounds = backend.sounds();
  return static_cast<int>(
      std::count_if(sounds.begin(), sounds.end(), [&](const auto& s) { return match(s.clip); }));
}

}  // namespace

void RunSummary::Observe(engine::Engine& engine) {
  const SectionRecycler* recycler = Find<SectionRecycler>(engine.world());
  if (!recycler) return;
  if (recycler->placed && !wasPlaced_) ++sectionsPlaced_;
  wasPlaced_ = recycler->placed;
}

std::string RunSummary::Line(engine::Engine& engine) const {
  std::ostringstream line;
  line << "frames=" << engine.frames() << " scene=" << engine.sceneName();
  const VehicleController* vehicle = Find<VehicleController>(engine.world());
  if (!vehicle) return line.str();
  const float x = vehicle->transform().position().x;
  line.setf(std::ios::fixed);
  line.precision(2);
  line << " distance=" << x << " score=" << static_cast<int>(std::trunc(x * 9.0f))
       << " flips=" << Count(backend_, [](const std::string& c) { return c == "flip"; })
       << " landings=" << Count(backend_, [](const std::string& c) { return c == "landing"; })
       << " targets=" << Count(backend_, [](const std::string& c) { return c.starts_with("hit_"); })
       << " crashes=" << Count(backend_, [](const std::string& c) { return c == "crash"; })
       << " sections=" << sectionsPlaced_ << " fuel=" << FuelStages::FirstStageFuel << ","
       << FuelStages::SecondStageFuel << "," << FuelStages::ThirdStageFuel;
  return line.str();
}

}  // namespace game
