// SPDX-License-Identifier: MIT
#pragma once

#include <glm/vec2.hpp>

#include "engine/Scripting.h"

namespace game {

class VehicleController;

/// The vehicle art is 512 x 256 pixels drawn at this many units a pixel; at this scale its
/// wheels have the radius of their colliders.
inline constexpr float kVehiclePixel = 1.0f / 600.0f;
/// Where the wheels' centres are from the body's, the front one at +x.
inline constexpr glm::vec2 kVehicleWheelOffset{128.0f * kVehiclePixel, -96.0f * kVehiclePixel};

/// The player's vehicle as the run scene builds it.
struct Vehicle {
  engine::GameObject* root;
  VehicleController* controller;
  engine::GameObject* parts[4];  // top speed, third, second, first stage
  engine::GameObject* comboTrail;
};

/// Builds the vehicle at the start of the course: its body with its bodies and colliders, its
/// wheels, its script, its flip counter, its sensors (their effects played through the effect
/// pool) and its stage parts.
Vehicle BuildVehicle(engine::Scene& scene, engine::GameObject& effectPool);

}  // namespace game
