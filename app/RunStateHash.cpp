// SPDX-License-Identifier: MIT
#include "app/RunStateHash.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/StateHash.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "menus/UpgradeEffects.h"
#include "run/FlipCounter.h"
#include "run/SectionRecycler.h"
#include "run/VehicleController.h"
#include "state/PlayerControls.h"

namespace game {

namespace {

// The class-wide values a run reads and writes; the leaderboard's requests and the scene to
// load next are no part of it.
void AddSharedValues(engine::StateHash& hash) {
  // Recordings keep the resulting hash in their state checks, so a value added or dropped here can
  // make an existing recording disagree although its run plays the same.
  for (const float value :
       {VehicleController::DriveSpeed, VehicleController::TiltInput, FuelStages::FirstStageFuel,
        FuelStages::SecondStageFuel, FuelStages::ThirdStageFuel, ComboHud::ComboMeter,
        UpgradeEffects::FirstStageAcceleration, UpgradeEffects::SecondStageAcceleration,
        UpgradeEffects::ThirdStageAcceleration, UpgradeEffects::TopDriveSpeed,
        UpgradeEffects::FirstStageCapacity, UpgradeEffects::SecondStageCapacity,
        UpgradeEffects::ThirdStageCapacity}) {
    hash.Add(value);
  }
  for (const bool flag : {FuelStages::FuelLeft, FuelStages::ThrustOn, ComboHud::ComboShown}) {
    hash.Add(flag);
  }
  hash.Add(FlipCounter::FlipCombo);
  hash.Add(ComboHud::LandingGrade);
  // Hashed by its integer value, so renumbering the devices changes the hash too.
  hash.Add(static_cast<int>(PlayerControls::LastDevice));
}

// The recycler's choices and every section's place.
void AddCourse(engine::StateHash& hash, engine::World& world) {
  // Objects without a recycler are passed over; a world that has none adds nothing to the hash.
  for (const auto& object : world.objects()) {
    const SectionRecycler* recycler = object->GetComponent<SectionRecycler>();
    if (!recycler) continue;
    hash.Add(recycler->currentSection);
    hash.Add(recycler->nextSection);
    hash.Add(recycler->placed);
    // Taken in the recycler's own order. An inactive section still adds its position, but only x
    // and y count: a difference in z or rotation goes unnoticed here.
    for (const auto& section : recycler->sections) {
      hash.Add(section->active());
      hash.Add(section->transform().position().x);
      hash.Add(section->transform().position().y);
    }
  }
}

}  // namespace

uint64_t RunStateHash(engine::Engine& engine) {
  engine::StateHash hash;
  engine.physics().AddStateTo(hash);
  hash.Add(engine::Time::time());
  // With the generator's state in the hash, a play that drew one number more shows up at once,
  // before anything chosen from the numbers differs.
  engine::Random::AddStateTo(hash);
  AddSharedValues(hash);
  AddCourse(hash, engine.world());
  return hash.value();
}

}  // namespace game
