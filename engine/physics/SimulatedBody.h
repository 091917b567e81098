#pragma once

// Private to the physics sources: the names under which Rigidbody and Collider, whose headers
// scripts see, hold Box2D's bodies and fixtures, so that no header a script includes names a
// Box2D type. The two types are never defined; these turn them back into Box2D's.
#include <box2d/box2d.h>

#include "engine/physics/Collider.h"

namespace engine {

inline b2Body* Box2d(SimulatedBody* body) {
  return reinterpret_cast<b2Body*>(body);
}
inline SimulatedBody* Simulated(b2Body* body) {
  return reinterpret_cast<SimulatedBody*>(body);
}
inline b2Fixture* Box2d(SimulatedShape* shape) {
  return reinterpret_cast<b2Fixture*>(shape);
}
inline SimulatedShape* Simulated(b2Fixture* fixture) {
  return reinterpret_cast<SimulatedShape*>(fixture);
}

}  // namespace engine
