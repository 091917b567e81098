// SPDX-License-Identifier: MIT
#include "scenes/CourseProfile.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/PortableMath.h"

namespace game {

namespace {
// Curves are drawn with points this far apart along x.
constexpr float kStep = 0.25f;
// The physics wants the points of a chain apart: a piece shorter than this is taken into the
// one before it, which then ends where the short one would have.
constexpr float kShortestPiece = 0.02f;

// Rounds up, so steps never exceed kStep: a length of 0.6 gives 3 pieces of 0.2. The minimum of
// one keeps callers from dividing by zero.
int Pieces(float length) {
  return std::max(1, static_cast<int>(std::ceil(length / kStep)));
}
}  // namespace

void CourseProfile::Add(glm::vec2 point) {
  const glm::vec2 piece = point - points_.back();
  // The size check keeps the origin in place, even when the first piece is very short.
  if (points_.size() > 1 &&
      piece.x * piece.x + piece.y * piece.y < kShortestPiece * kShortestPiece) {
    points_.back() = point;
    return;
  }
  points_.push_back(point);
}

CourseProfile& CourseProfile::Flat(float length) {
  Add(end() + glm::vec2(length, 0.0f));
  slope_ = 0.0f;
  return *this;
}

CourseProfile& CourseProfile::Slope(float length, float rise) {
  Add(end() + glm::vec2(length, rise));
  slope_ = rise / length;
  return *this;
}

CourseProfile& CourseProfile::Ease(float length, float rise) {
  // Kept before the loop because end() moves with each Add; every point is measured from here.
  const glm::vec2 start = end();
  const int pieces = Pieces(length);
  for (int i = 1; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / pieces;
    const float eased = 0.5f - 0.5f * engine::PortableMath::Cos(t * std::numbers::pi_v<float>);
    Add(start + glm::vec2(t * length, eased * rise));
  }
  slope_ = 0.0f;
  return *this;
}

CourseProfile& CourseProfile::Hump(float length, float height) {
  const glm::vec2 start = end();
  const int pieces = Pieces(length);
  for (int i = 1; i <= pieces; ++i) {
    const float t = static_cast<float>(i) / pieces;
    // A full cosine turn: 0 at both ends, half the height at t = 0.25 and all of it at t = 0.5.
    const float bump =
        0.5f - 0.5f * engine::PortableMath::Cos(t * 2.0f * std::numbers::pi_v<float>);
    Add(start + glm::vec2(t * length, bump * height));
  }
  slope_ = 0.0f;
  return *this;
}

CourseProfile& CourseProfile::Bend(float length, float toSlope) {
  const glm::vec2 start = end();
  const float fromSlope = slope_;
  const int pieces = Pieces(length);
  for (int i = 1; i <= pieces; ++i) {
    const float x = length * static_cast<float>(i) / pieces;
    // Integral of a slope that changes linearly with x, so the total rise is length times the mean
    // of both slopes: from 0 to 0.5 over 4 units climbs 1. Length must be above zero.
    Add(start + glm::vec2(x, fromSlope * x + (toSlope - fromSlope) * x * x / (2.0f * length)));
  }
  slope_ = toSlope;
  return *this;
}

CourseProfile& CourseProfile::FlatToMultipleOf(float grain) {
  // The small tolerance stops an end that rounding left just past a multiple from gaining a whole
  // extra grain. With grain 1.6, an end at 101 is extended by 1.4 to 102.4.
  const float length = std::ceil(end().x / grain - 1e-4f) * grain - end().x;
  if (length > 1e-4f) Flat(length);
  return *this;
}

float CourseProfile::HeightAt(float x) const {
  if (x <= points_.front().x) return points_.front().y;
  // Relies on points running left to right: the first piece whose right end reaches x holds it,
  // and the height is interpolated along that piece.
  for (size_t i = 1; i < points_.size(); ++i) {
    const glm::vec2 a = points_[i - 1], b = points_[i];
    if (x <= b.x) return b.x > a.x ? a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x) : b.y;
  }
  return points_.back().y;
}

}  // namespace game
