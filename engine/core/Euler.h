#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

/// Rotation from Euler angles in degrees, applied about z, then x, then y.
glm::quat QuatFromEuler(glm::vec3 degrees);

/// Euler angles in degrees of a rotation, each in [0, 360), with x taken within ±90 before
/// wrapping, so a triple written as (0, 180, z) reads back as written.
glm::vec3 EulerFromQuat(glm::quat rotation);

/// Wraps an angle in degrees into [0, 360).
float WrapDegrees(float degrees);

}  // namespace engine
