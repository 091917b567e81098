// Ray casts of the physics world: rays in the plane go to Box2D, rays along z are point
// queries (what an orthographic camera sees under a touch).
#include <cmath>
#include <iostream>

#include <box2d/box2d.h>
#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureIds.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {

// Applied to the raw direction, which need not have unit length: (1, 0, 1e-7) still counts as a
// ray in the plane.
constexpr float kAxisTolerance = 1e-6f;

// Layer n is bit n of the mask: a collider on layer 5 passes when the mask holds 32.
bool InMask(const Collider& collider, int layerMask) {
  return (layerMask & (1 << collider.gameObject().layer())) != 0;
}

// An infinite or NaN distance becomes 5000, because the end point of a ray in the plane is
// computed from it and has to be finite. Negative distances pass through and end as a miss in both
// kinds of cast.
float Capped(float distance) {
  return std::isfinite(distance) ? std::min(distance, Physics::kWorldExtent)
                                 : Physics::kWorldExtent;
}

// Box2D reports fixtures in no particular order, so nearness comes from the return values: -1
// skips a fixture and leaves the ray whole, a fraction shortens the ray to that hit. Whatever is
// accepted later is therefore nearer, and the last one kept wins.
class NearestAlongRay : public b2RayCastCallback {
 public:
  NearestAlongRay(const PhysicsWorld& world, float z, int mask)
      : world_(world), z_(z), mask_(mask) {}
  float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                      float fraction) override {
    Collider* collider = world_.ColliderById(IdOf(fixture));
    if (!collider || !InMask(*collider, mask_)) return -1.0f;
    const glm::vec2 slab = collider->slab();
    if (z_ < slab.x || z_ > slab.y) return -1.0f;
    best = collider;
    hitPoint = {point.x, point.y};
    hitNormal = {normal.x, normal.y};
    return fraction;
  }
  Collider* best = nullptr;
  glm::vec2 hitPoint{0.0f}, hitNormal{0.0f};

 private:
  const PhysicsWorld& world_;
  float z_;
  int mask_;
};

// The query compares bounding boxes only, so TestPoint decides whether the point really lies in
// the shape. Chain shapes have no inside and are not found this way.
class UnderPoint : public b2QueryCallback {
 public:
  explicit UnderPoint(b2Vec2 point) : point_(point) {}
  bool ReportFixture(b2Fixture* fixture) override {
    if (fixture->TestPoint(point_)) found.push_back(fixture);
    return true;
  }
  std::vector<b2Fixture*> found;

 private:
  b2Vec2 point_;
};

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float distance, int layerMask) {
  // Takes in colliders added or moved since the last step, so that a script can hit what it has
  // just placed.
  Sync();
  const glm::vec3 d = ray.direction;
  if (std::abs(d.z) < kAxisTolerance && (d.x != 0.0f || d.y != 0.0f)) {
    return RaycastPlane(ray, hit, distance, layerMask);
  }
  if (std::abs(d.x) < kAxisTolerance && std::abs(d.y) < kAxisTolerance && d.z != 0.0f) {
    return RaycastDepth(ray, hit, distance, layerMask);
  }
  static bool reported = false;
  if (!reported) std::cerr << "error: ray casts must lie in the x-y plane or run along z\n";
  reported = true;
  return false;
}

bool PhysicsWorld::RaycastPlane(const Ray& ray, RaycastHit& hit, float distance, int layerMask) {
  const float length = Capped(distance);
  if (length <= 0.0f) return false;
  const glm::vec2 origin(ray.origin);
  // Normalizing makes distance count in world units: from (0, 0), direction (3, 4, 0) with
  // distance 10 ends at (6, 8).
  const glm::vec2 end = origin + glm::normalize(glm::vec2(ray.direction)) * length;
  NearestAlongRay nearest(*this, ray.origin.z, layerMask);
  world_->RayCast(&nearest, {origin.x, origin.y}, {end.x, end.y});
  if (!nearest.best) return false;
  hit.collider = nearest.best;
  hit.point = glm::vec3(nearest.hitPoint, ray.origin.z);
  hit.normal = glm::vec3(nearest.hitNormal, 0.0f);
  hit.distance = glm::length(nearest.hitPoint - origin);
  return true;
}

bool PhysicsWorld::RaycastDepth(const Ray& ray, RaycastHit& hit, float distance, int layerMask) {
  const float length = Capped(distance);
  const b2Vec2 point(ray.origin.x, ray.origin.y);
  b2AABB box;
  box.lowerBound = point - b2Vec2(1e-4f, 1e-4f);
  box.upperBound = point + b2Vec2(1e-4f, 1e-4f);
  UnderPoint under(point);
  world_->QueryAABB(&under, box);
  const float sign = ray.direction.z > 0.0f ? 1.0f : -1.0f;
  Collider* best = nullptr;
  float bestEntry = 0.0f;
  for (b2Fixture* fixture : under.found) {
    Collider* collider = ColliderById(IdOf(fixture));
    if (!collider || !InMask(*collider, layerMask)) continue;
    const glm::vec2 slab = collider->slab();
    // Distances along the ray to the slab's two faces. For slab (2, 3), a ray from z = -10 going
    // up gets 12 and 13, one from z = 10 going down gets 7 and 8.
    const float nearFace = sign > 0.0f ? slab.x - ray.origin.z : ray.origin.z - slab.y;
    const float farFace = sign > 0.0f ? slab.y - ray.origin.z : ray.origin.z - slab.x;
    if (farFace < 0.0f) continue;  // behind the ray
    // An origin inside the slab has a negative near face and counts as a hit at distance 0.
    const float entry = std::max(nearFace, 0.0f);
    if (entry > length) continue;
    // On a tie the lower physics id wins, so the answer does not depend on the order in which
    // Box2D lists the fixtures.
    const bool nearer = !best || entry < bestEntry ||
                        (entry == bestEntry && collider->physicsId_ < best->physicsId_);
    if (nearer) {
      best = collider;
      bestEntry = entry;
    }
  }
  if (!best) return false;
  hit.collider = best;
  hit.point = {ray.origin.x, ray.origin.y, ray.origin.z + sign * bestEntry};
  hit.normal = {0.0f, 0.0f, -sign};
  hit.distance = bestEntry;
  return true;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float distance, int layerMask) {
  return Engine::Current().physics().Raycast(ray, hit, distance, layerMask);
}

glm::vec2 Physics::gravity() {
  return Engine::Current().physics().gravity();
}

void Physics::SetGravity(glm::vec2 gravity) {
  Engine::Current().physics().SetGravity(gravity);
}

}  // namespace engine
