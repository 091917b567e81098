#pragma once

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"

// How the game's touch buttons find what a touch is on.
namespace game {

/// The collider under a touch, seen through a camera along a ray of 20 units on the default
/// layers; null when the ray meets nothing.
const engine::Collider* ColliderUnderTouch(const engine::Camera& camera,
                                           const engine::Touch& touch);

/// True when the collider under a touch is the button's own. A miss matches no button, not
/// even one without a collider, which would otherwise act on every touch.
bool IsButtonHit(const engine::Collider* under, const engine::GameObject& button);

}  // namespace game
