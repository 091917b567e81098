#pragma once

#include <vector>

#include "engine/physics/Collider.h"

namespace engine {

/// A rectangle of the given size around the center (size.z is its depth for ray casts).
class BoxCollider : public Collider {
 public:
  std::string_view TypeName() const override { return "BoxCollider"; }
  float depth() const override { return size.z; }
  void DescribeShapes(const glm::mat4& toBody, std::vector<ShapeDescription>& out) const override;
  glm::vec3 size{1.0f};
};

/// A circle of the given radius around the center (wheels, round targets).
class CircleCollider : public Collider {
 public:
  std::string_view TypeName() const override { return "CircleCollider"; }
  void DescribeShapes(const glm::mat4& toBody, std::vector<ShapeDescription>& out) const override;
  float radius = 0.5f;
};

/// One or more convex polygons of 3 to 8 corners each; a concave shape is several of them.
class PolygonCollider : public Collider {
 public:
  std::string_view TypeName() const override { return "PolygonCollider"; }
  void DescribeShapes(const glm::mat4& toBody, std::vector<ShapeDescription>& out) const override;
  std::vector<std::vector<glm::vec2>> polygons;
};

/// One or more open chains of edges (terrain). Edges collide on one side only: the side to
/// the right of the chain's direction, so ground whose surface faces up runs right to left.
class ChainCollider : public Collider {
 public:
  struct Chain {
    std::vector<glm::vec2> points;
    /// Ghost vertices before the first and after the last point; when not given, the first
    /// and last edges are continued in a straight line.
    glm::vec2 previous{0.0f}, next{0.0f};
    bool hasGhosts = false;
  };
  std::string_view TypeName() const override { return "ChainCollider"; }
  void DescribeShapes(const glm::mat4& toBody, std::vector<ShapeDescription>& out) const override;
  std::vector<Chain> chains;
};

}  // namespace engine
