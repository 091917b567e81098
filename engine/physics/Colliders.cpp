/*
 * Translates each collider kind into shape descriptions in body space. Local points pass through
 * Map, which adds the collider's center before applying the matrix, and results are appended to
 * out, so a call may add none, one or several.
 */
#include "engine/physics/Colliders.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace engine {

namespace {

float ScaleOf(const glm::mat4& toBody) {
  // The lengths of the first two columns are the x and y scales. A circle cannot become an
  // ellipse, so the larger one counts: scales 2 and 3 turn radius 0.5 into 1.5.
  return std::max(glm::length(glm::vec3(toBody[0])), glm::length(glm::vec3(toBody[1])));
}

}  // namespace

void BoxCollider::DescribeShapes(const glm::mat4& toBody,
                                 std::vector<ShapeDescription>& out) const {
  const glm::vec2 half(size.x * 0.5f, size.y * 0.5f);
  ShapeDescription shape;
  for (glm::vec2 corner : {glm::vec2(-half.x, -half.y), glm::vec2(half.x, -half.y),
                           glm::vec2(half.x, half.y), glm::vec2(-half.x, half.y)}) {
    shape.points.push_back(Map(toBody, corner));
  }
  out.push_back(std::move(shape));
}

void CircleCollider::DescribeShapes(const glm::mat4& toBody,
                                    std::vector<ShapeDescription>& out) const {
  ShapeDescription shape;
  shape.kind = ShapeDescription::Kind::Circle;
  shape.center = Map(toBody, glm::vec2(0.0f));
  shape.radius = radius * ScaleOf(toBody);
  out.push_back(std::move(shape));
}

void PolygonCollider::DescribeShapes(const glm::mat4& toBody,
                                     std::vector<ShapeDescription>& out) const {
  for (const auto& polygon : polygons) {
    ShapeDescription shape;
    for (glm::vec2 point : polygon) shape.points.push_back(Map(toBody, point));
    out.push_back(std::move(shape));
  }
}

void ChainCollider::DescribeShapes(const glm::mat4& toBody,
                                   std::vector<ShapeDescription>& out) const {
  for (const Chain& chain : chains) {
    // A single point forms no edge, and the ghost formulas below read p[1] and p[p.size() - 2].
    if (chain.points.size() < 2) continue;
    ShapeDescription shape;
    shape.kind = ShapeDescription::Kind::Chain;
    for (glm::vec2 point : chain.points) shape.points.push_back(Map(toBody, point));
    const auto& p = chain.points;
    // Mirrors the second point through the first: points (0,0) and (1,0) give a ghost at (-1,0).
    // This happens in local space, so ghosts are mapped like the other points.
    const glm::vec2 previous = chain.hasGhosts ? chain.previous : p[0] * 2.0f - p[1];
    const glm::vec2 next = chain.hasGhosts ? chain.next : p.back() * 2.0f - p[p.size() - 2];
    shape.previous = Map(toBody, previous);
    shape.next = Map(toBody, next);
    shape.hasGhosts = true;
    out.push_back(std::move(shape));
  }
}

}  // namespace engine
