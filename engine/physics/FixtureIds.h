#pragma once

// Private to the physics sources: how a fixture names its collider.
#include <box2d/box2d.h>

namespace engine {

/// The physics id of the collider a fixture was made for (stored plus one, 0 meaning none).
inline int IdOf(b2Fixture* fixture) {
  return static_cast<int>(fixture->GetUserData().pointer) - 1;
}

}  // namespace engine
