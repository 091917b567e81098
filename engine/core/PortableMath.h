// SPDX-License-Identifier: MIT
#pragma once

namespace engine {

/// The transcendental functions of the simulation: the same bits on every compiler,
/// optimisation level and platform, where the C library's differ in the last bit between
/// platforms and compilers fold them at build time. Each works in double precision with
/// nothing but IEEE operations that are exact or correctly rounded (+, -, *, /, sqrt, floor),
/// so its result is within an ulp of the true value and never depends on where it runs. Built
/// in a source file of its own, under names no compiler knows, so that none folds or
/// intercepts them. Everything the physics, the scripts, the course and Box2D compute goes
/// through these (docs/engine.md, Determinism).
struct PortableMath {
  static float Sin(float radians);
  static float Cos(float radians);
  static float Tan(float radians);
  /// NaN outside [-1, 1].
  static float Asin(float value);
  /// NaN outside [-1, 1].
  static float Acos(float value);
  /// The angle of (x, y) in [-pi, pi], with the C library's signs at zeros and infinities.
  static float Atan2(float y, float x);
  static float Exp(float value);
};

}  // namespace engine
