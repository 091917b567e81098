#include "engine/core/Euler.h"

#include <cmath>

#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

#include "engine/core/PortableMath.h"

namespace engine {

namespace {

// A turn about an axis of unit length, as glm::angleAxis makes it, with the portable sine and
// cosine.
glm::quat AxisTurn(float radians, glm::vec3 axis) {
  const float half = radians * 0.5f;
  return glm::quat(PortableMath::Cos(half), axis * PortableMath::Sin(half));
}

}  // namespace

glm::quat QuatFromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return AxisTurn(r.y, glm::vec3(0, 1, 0)) * AxisTurn(r.x, glm::vec3(1, 0, 0)) *
         AxisTurn(r.z, glm::vec3(0, 0, 1));
}

float WrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // fmod of a value just below 0 can round to exactly 360 after the addition.
  return wrapped >= 360.0f ? 0.0f : wrapped;
}

glm::vec3 EulerFromQuat(glm::quat rotation) {
  // The matrix is Ry * Rx * Rz; m[col][row] in glm's layout.
  const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
  const float sinX = glm::clamp(-m[2][1], -1.0f, 1.0f);
  float x = PortableMath::Asin(sinX);
  float y = 0.0f;
  float z = 0.0f;
  if (std::abs(sinX) < 0.99999f) {
    z = PortableMath::Atan2(m[0][1], m[1][1]);
    y = PortableMath::Atan2(m[2][0], m[2][2]);
  } else {
    // Gimbal lock: only y - z (or y + z) is defined; put it all into y.
    y = PortableMath::Atan2(-m[0][2], m[0][0]);
  }
  return {WrapDegrees(glm::degrees(x)), WrapDegrees(glm::degrees(y)), WrapDegrees(glm::degrees(z))};
}

}  // namespace engine
