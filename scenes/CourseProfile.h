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

  glm::vec2 end() const { return points_.back(); }
  const std::vector<glm::vec2>& points() const { return points_; }
  /// Height of the surface at x (the ends' heights beyond them).
  float HeightAt(float x) const;

 private:
  void Add(glm::vec2 point);
  std::vector<glm::vec2> points_;
};

}  // namespace game
