#pragma once

#include <vector>

#include <glm/vec2.hpp>

namespace game {

/// The surface line of a course section, drawn left to right from (0, 0) by pieces.
class CourseProfile {
 public:
  CourseProfile() : points_{{0.0f, 0.0f}} {}

  /// Level ground.
  CourseProfile& Flat(float length);
  /// A straight slope rising (or, negative, falling) by rise over length.
  CourseProfile& Slope(float length, float rise);
  /// A smooth change of height: level at both ends, steepest in the middle.
  CourseProfile& Ease(float length, float rise);
  /// A smooth bump that comes back to the height it started at.
  CourseProfile& Hump(float length, float height);
  /// A curve that turns the surface from its present slope to another (rise over run) at an
  /// even rate along its length: a kicker's ramp, a landing's run-out.
  CourseProfile& Bend(float length, float toSlope);
  /// Level ground up to the next whole multiple of grain along x.
  CourseProfile& FlatToMultipleOf(float grain);

  glm::vec2 end() const { return points_.back(); }
  /// Slope (rise over run) of the surface where it ends.
  float endSlope() const { return slope_; }
  const std::vector<glm::vec2>& points() const { return points_; }
  /// Height of the surface at x (the ends' heights beyond them).
  float HeightAt(float x) const;

 private:
  void Add(glm::vec2 point);
  std::vector<glm::vec2> points_;
  float slope_ = 0.0f;
};

}  // namespace game
