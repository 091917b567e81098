#pragma once

#include <glm/vec3.hpp>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

// How the game's touch buttons find what a touch is on.
namespace game {

/// A button's scale while a finger holds it.
constexpr glm::vec3 kPressedButtonScale{1.1f, 1.1f, 1.1f};
/// A button's scale at rest: buttons are authored at unit scale, so a release restores exactly
/// this.
constexpr glm::vec3 kRestingButtonScale{1.0f, 1.0f, 1.0f};

/// The collider under a touch, seen through a camera along a ray of 20 units on the default
/// layers; null when the ray meets nothing.
const engine::Collider* ColliderUnderTouch(const engine::Camera& camera,
                                           const engine::Touch& touch);

/// The collider under a touch, seen from the main camera.
const engine::Collider* ColliderUnderMainCamera(const engine::Touch& touch);

/// True when the collider under a touch is the button's own. A miss matches no button, not
/// even one without a collider, which would otherwise act on every touch.
bool IsButtonHit(const engine::Collider* under, const engine::GameObject& button);

/// The same for a button a screen may be built without: a missing button is never hit.
bool IsButtonHit(const engine::Collider* under, const engine::Ref<engine::GameObject>& button);

}  // namespace game
