/*
 * Runs a Box2D world in fixed steps and keeps it matched with the engine's rigid bodies, colliders
 * and transforms. Changes on the engine side are mostly left as pending flags, which a sync at the
 * start of each step turns into bodies, fixtures and poses. The step then applies gathered forces,
 * lets Box2D move the bodies, writes the poses back and sends the contact callbacks. Contacts are
 * only counted while Box2D runs, under collider ids instead of pointers, so scripts run when the
 * world may be changed again. After the steps of a frame, the poses shown are blended from the
 * time left over.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <iostream>

#include <box2d/box2d.h>
#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/CallbackGuard.h"
#include "engine/core/FrameClock.h"
#include "engine/core/PortableMath.h"
#include "engine/core/StateHash.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/FixtureIds.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SimulatedBody.h"

namespace engine {

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
// Caps the steps of one frame, so that a slow frame does not make the next one slower.
constexpr int kMaxStepsPerFrame = 20;
// The order matters: the values index the callback names in SendCollision.
enum Kind { kEnter, kStay, kExit };

b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}

// The pose matrix (position and rotation about z, no scale) of a transform in the plane.
glm::mat4 PlanePose(const Transform& transform, glm::vec2& position, float& angle) {
  const glm::vec3 world = transform.position();
  position = {world.x, world.y};
  // Euler angles come in degrees, Box2D wants radians. The portable sine and cosine below keep the
  // matrix alike in every build.
  angle = glm::radians(transform.eulerAngles().z);
  const float c = PortableMath::Cos(angle);
  const float s = PortableMath::Sin(angle);
  glm::mat4 pose(1.0f);
  // glm matrices are filled by column: at 90 degrees the first column is (0, 1), so the local x
  // axis points along world y.
  pose[0] = {c, s, 0.0f, 0.0f};
  pose[1] = {-s, c, 0.0f, 0.0f};
  pose[3] = {position, 0.0f, 1.0f};
  return pose;
}

}  // namespace

/// Records contact counts while Box2D steps; events are dispatched after the step.
class ContactRecorder : public b2ContactListener {
 public:
  ContactRecorder(PhysicsWorld& world, const bool& muted) : world_(world), muted_(muted) {}
  void BeginContact(b2Contact* contact) override { Count(contact, +1); }
  void EndContact(b2Contact* contact) override { Count(contact, -1); }

 private:
  // Box2D forbids creating or destroying bodies inside these callbacks, so nothing but a count is
  // kept here. While muted, the ends caused by the world's own removals are ignored; the code that
  // mutes drops the pairs itself.
  void Count(b2Contact* contact, int change) {
    if (muted_) return;
    b2Fixture* a = contact->GetFixtureA();
    b2Fixture* b = contact->GetFixtureB();
    world_.CountContact(IdOf(a), IdOf(b), a->IsSensor() || b->IsSensor(), change);
  }
  PhysicsWorld& world_;
  const bool& muted_;
};

// The recorder holds a reference to muted_, so setting the flag around a Box2D call silences it at
// once.
PhysicsWorld::PhysicsWorld()
    : world_(std::make_unique<b2World>(b2Vec2(0.0f, -9.81f))),
      recorder_(std::make_unique<ContactRecorder>(*this, muted_)) {
  world_->SetContactListener(recorder_.get());
  // A body at rest must still meet a section switched on under it.
  world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  // Detached first, so that Box2D has no listener left to call while the members are torn down.
  world_->SetContactListener(nullptr);
}

void PhysicsWorld::SetGravity(glm::vec2 gravity) {
  world_->SetGravity(ToB2(gravity));
}

glm::vec2 PhysicsWorld::gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::Add(Rigidbody& body) {
  bodies_.push_back(&body);
}

// Destroying a Box2D body destroys its fixtures too, so colliders must let go of their pointers
// first. They are marked for rebuilding and, at the next sync, attach to another body above them
// or become static.
void PhysicsWorld::Remove(Rigidbody& body) {
  if (body.body_) {
    for (Collider* collider : colliders_) {
      if (!collider || collider->fixtures_.empty()) continue;
      // One fixture is enough to tell, as Build puts all fixtures of a collider on the same body.
      if (Box2d(collider->fixtures_.front())->GetBody() != Box2d(body.body_)) continue;
      collider->fixtures_.clear();
      collider->rebuildPending_ = true;
      collidersPending_ = true;
      DropPairsOf(collider->physicsId_);
    }
    muted_ = true;
    world_->DestroyBody(Box2d(body.body_));
    muted_ = false;
    body.body_ = nullptr;
  }
  std::erase(bodies_, &body);
}

void PhysicsWorld::Add(Collider& collider) {
  // The id is the index in colliders_. Removal leaves a null in the slot instead of closing the
  // gap, so ids held by fixtures and contact pairs never come to mean another collider.
  collider.physicsId_ = static_cast<int>(colliders_.size());
  colliders_.push_back(&collider);
  collidersPending_ = true;
}

void PhysicsWorld::Remove(Collider& collider) {
  Withdraw(collider);
  colliders_[static_cast<size_t>(collider.physicsId_)] = nullptr;
}

Collider* PhysicsWorld::ColliderById(int id) const {
  return id >= 0 && id < static_cast<int>(colliders_.size()) ? colliders_[static_cast<size_t>(id)]
                                                             : nullptr;
}

void PhysicsWorld::AddStateTo(StateHash& hash) const {
  for (const Rigidbody* body : bodies_) {
    const b2Body* simulated = body->body_ ? Box2d(body->body_) : nullptr;
    // Whether the body is simulated goes in first, so that a body without a simulation still
    // leaves its mark. The order of bodies_ is part of the result.
    hash.Add(simulated != nullptr);
    if (!simulated) continue;
    hash.Add(simulated->GetPosition().x);
    hash.Add(simulated->GetPosition().y);
    hash.Add(simulated->GetAngle());
    hash.Add(simulated->GetLinearVelocity().x);
    hash.Add(simulated->GetLinearVelocity().y);
    hash.Add(simulated->GetAngularVelocity());
    hash.Add(simulated->IsEnabled());
  }
}

// Takes the collider out of the simulation but leaves it registered and due for a rebuild. Its
// contact pairs are dropped unreported, so whoever was touching it gets no OnCollisionExit.
void PhysicsWorld::Withdraw(Collider& collider) {
  DestroyFixtures(collider);
  DropPairsOf(collider.physicsId_);
  collider.rebuildPending_ = true;
  collidersPending_ = true;
}

// Keeps the body and its fixtures for Enable. Box2D ends the contacts of a disabled body, which is
// muted here, and the pairs are dropped, so no exit callbacks follow; touching again after Enable
// counts as a new contact.
void PhysicsWorld::Disable(Rigidbody& body) {
  if (!body.body_) return;
  muted_ = true;
  Box2d(body.body_)->SetEnabled(false);
  muted_ = false;
  for (b2Fixture* f = Box2d(body.body_)->GetFixtureList(); f; f = f->GetNext())
    DropPairsOf(IdOf(f));
}

void PhysicsWorld::Enable(Rigidbody& body) {
  if (!body.body_) return;
  Box2d(body.body_)->SetEnabled(true);
  body.RestartInterpolation();
}

// Bodies come first: a collider under a rigid body can only be built once that body exists, and
// CreateBody marks more colliders for the second pass.
void PhysicsWorld::Sync() {
  SyncBodies();
  if (collidersPending_) SyncColliders();
}

void PhysicsWorld::SyncBodies() {
  for (Rigidbody* body : bodies_) {
    if (!body->body_) {
      if (body->gameObject().active()) CreateBody(*body);
    } else if (body->teleportPending_) {
      Teleport(*body);
    }
  }
}

// A collider whose body is not made yet (its object is off) stays pending.
void PhysicsWorld::SyncColliders() {
  // A rebuild reads the current transform, so it covers a pending pose as well. The flag is worked
  // out anew at the end because Build raises it through Withdraw even when the collider ends up
  // built.
  bool waiting = false;
  for (Collider* collider : colliders_) {
    if (!collider) continue;
    if (collider->rebuildPending_) {
      Build(*collider);
    } else if (collider->posePending_ && collider->ownBody_) {
      glm::vec2 position;
      float angle;
      PlanePose(collider->transform(), position, angle);
      Box2d(collider->ownBody_)->SetTransform(ToB2(position), angle);
    }
    collider->posePending_ = false;
    waiting = waiting || collider->rebuildPending_;
  }
  collidersPending_ = waiting;
}

void PhysicsWorld::CreateBody(Rigidbody& body) {
  b2BodyDef def;
  def.type = b2_dynamicBody;
  glm::vec2 position;
  PlanePose(body.transform(), position, def.angle);
  def.position = ToB2(position);
  def.linearVelocity = ToB2(body.initialVelocity_);
  def.angularVelocity = body.initialAngularVelocity_;
  def.linearDamping = body.drag;
  def.angularDamping = body.angularDrag;
  def.gravityScale = body.useGravity ? 1.0f : 0.0f;
  // The damping and gravity scale given above are only starting values; ApplyPendingForces sets
  // them again before each step.
  body.body_ = Simulated(world_->CreateBody(&def));
  body.teleportPending_ = false;
  body.shown_ = body.TransformPose();
  body.RestartInterpolation();
  // Colliders that waited for this body, or were built before it existed, must now become its
  // fixtures.
  for (Collider* collider : colliders_) {
    if (collider && collider->attachedRigidbody() == &body) collider->rebuildPending_ = true;
  }
  collidersPending_ = true;
}

// A write is measured against the pose physics showed in the transform, not the body's own:
// a script that reads the interpolated pose and writes it back has not moved the body.
void PhysicsWorld::Teleport(Rigidbody& body) {
  // Cleared even when the write turns out to change nothing, so the same write is not judged
  // twice.
  body.teleportPending_ = false;
  const Rigidbody::Pose wanted = body.TransformPose();
  const Rigidbody::Pose& shown = body.shown_;
  const bool moved = std::abs(shown.position.x - wanted.position.x) > 1e-6f ||
                     std::abs(shown.position.y - wanted.position.y) > 1e-6f ||
                     std::abs(std::remainder(shown.angle - wanted.angle, 2.0f * b2_pi)) > 1e-5f;
  if (!moved) return;
  // The body's angle stays continuous (no whole turns added or lost).
  const float current = Box2d(body.body_)->GetAngle();
  Box2d(body.body_)
      ->SetTransform(ToB2(wanted.position),
                     current - std::remainder(current - wanted.angle, 2.0f * b2_pi));
  body.shown_ = wanted;
  body.RestartInterpolation();
}

// Builds from scratch: old fixtures go first, then shapes are made on the rigid body above or on a
// static body of the collider's own.
void PhysicsWorld::Build(Collider& collider) {
  Withdraw(collider);
  // Withdraw has just raised this flag. An inactive collider leaves with it lowered and is not
  // retried at each sync; OnActiveChanged raises it again.
  collider.rebuildPending_ = false;
  if (!collider.gameObject().active()) return;
  Rigidbody* rigidbody = collider.attachedRigidbody();
  if (rigidbody && !rigidbody->body_) {
    collider.rebuildPending_ = true;  // built once its body exists
    return;
  }
  glm::vec2 position;
  float angle;
  b2Body* target = nullptr;
  glm::mat4 pose;
  if (rigidbody) {
    pose = PlanePose(rigidbody->transform(), position, angle);
    target = Box2d(rigidbody->body_);
  } else {
    pose = PlanePose(collider.transform(), position, angle);
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToB2(position);
    def.angle = angle;
    target = world_->CreateBody(&def);
    collider.ownBody_ = Simulated(target);
  }
  std::vector<ShapeDescription> shapes;
  // The pose has no scale, so the scale stays in the shapes. For a collider on the body's own
  // object with scale 2, position and rotation cancel out and a corner at x 0.5 lands at 1.0 in
  // body space.
  collider.DescribeShapes(glm::inverse(pose) * collider.transform().localToWorldMatrix(), shapes);

  // These settings are copied into the fixtures, so changing the collider's fields later shows
  // only after a rebuild.
  b2FixtureDef def;
  def.density = collider.isTrigger ? 0.0f : collider.density;
  def.friction = collider.friction;
  def.restitution = collider.bounciness;
  def.isSensor = collider.isTrigger;
  def.userData.pointer = static_cast<uintptr_t>(collider.physicsId_ + 1);
  if (collider.gameObject().layer() == Layers::UI) {
    def.filter.categoryBits = 0;  // found by queries, touches nothing
    def.filter.maskBits = 0;
  }
  for (const ShapeDescription& shape : shapes) {
    // The shapes can live on the stack, since CreateFixture clones the one it is given.
    b2CircleShape circle;
    b2PolygonShape polygon;
    b2ChainShape chain;
    std::vector<b2Vec2> points;
    for (glm::vec2 p : shape.points) points.push_back(ToB2(p));
    if (shape.kind == ShapeDescription::Kind::Circle) {
      circle.m_p = ToB2(shape.center);
      circle.m_radius = shape.radius;
      def.shape = &circle;
    } else if (shape.kind == ShapeDescription::Kind::Polygon) {
      // A polygon with a wrong number of corners is reported and skipped; the collider's other
      // shapes are still made.
      if (points.size() < 3 || points.size() > b2_maxPolygonVertices) {
        std::cerr << "error: collider on '" << collider.gameObject().name()
                  << "': a polygon needs 3 to 8 corners\n";
        continue;
      }
      polygon.Set(points.data(), static_cast<int32>(points.size()));
      def.shape = &polygon;
    } else {
      chain.CreateChain(points.data(), static_cast<int32>(points.size()), ToB2(shape.previous),
                        ToB2(shape.next));
      def.shape = &chain;
    }
    collider.fixtures_.push_back(Simulated(target->CreateFixture(&def)));
  }
  // Has to follow the last fixture, as the mass is summed over all fixtures of the body.
  if (rigidbody) GiveMass(*target);
}

void PhysicsWorld::GiveMass(b2Body& body) {
  // Box2D takes the mass from fixtures with density only: a body of triggers alone would
  // have none, and then neither gravity nor forces would move it.
  body.ResetMassData();
  if (body.GetMass() > 0.0f) return;
  // Mass 1 centered on the body's origin, with a rotational inertia of 0.1 so that torques turn it
  // too.
  const b2MassData unit{1.0f, b2Vec2_zero, 0.1f};
  body.SetMassData(&unit);
}

// Fixtures go before the static body that may hold them: destroying the body first would free them
// and leave the loop with dangling pointers.
void PhysicsWorld::DestroyFixtures(Collider& collider) {
  muted_ = true;
  for (SimulatedShape* shape : collider.fixtures_) {
    b2Fixture* fixture = Box2d(shape);
    fixture->GetBody()->DestroyFixture(fixture);
  }
  collider.fixtures_.clear();
  if (collider.ownBody_) world_->DestroyBody(Box2d(collider.ownBody_));
  collider.ownBody_ = nullptr;
  muted_ = false;
}

// With a fixed step of 0.02, a frame of 0.05 runs two steps and leaves 0.01, so the poses are
// shown halfway between the last two steps.
void PhysicsWorld::Simulate(float deltaTime) {
  accumulator_ += deltaTime;
  RunDueSteps();
  ShowInterpolatedPoses();
}

void PhysicsWorld::RunDueSteps() {
  const FrameClock::FixedStepTime fixedStep;
  int steps = 0;
  // The small tolerance lets a sum that rounding left just short of a step still count as one. The
  // accumulator can then end slightly below zero, which the clamp in ShowInterpolatedPoses
  // absorbs.
  while (accumulator_ >= Time::fixedDeltaTime() - 1e-7) {
    accumulator_ -= Time::fixedDeltaTime();
    Step();
    if (++steps == kMaxStepsPerFrame) {
      // The backlog is dropped, not carried over: the simulation falls behind real time instead of
      // having to catch up in later frames.
      accumulator_ = 0.0;
      return;
    }
  }
}

void PhysicsWorld::Step() {
  Sync();
  for (Rigidbody* body : bodies_) {
    // A disabled body is passed over, so this step neither applies nor clears the forces gathered
    // for it.
    if (!body->body_ || !Box2d(body->body_)->IsEnabled()) continue;
    ApplyPendingForces(*body);
    // Must be taken before the step: it is the older of the two poses that the interpolation
    // blends.
    body->previous_ = body->OwnPose();
  }
  world_->Step(Time::fixedDeltaTime(), kVelocityIterations, kPositionIterations);
  // Poses are written before the callbacks, so scripts see where the step left the bodies.
  WritePoses();
  DispatchContacts();
}

void PhysicsWorld::ApplyPendingForces(Rigidbody& body) {
  b2Body& b = *Box2d(body.body_);
  b.SetLinearDamping(body.drag);
  b.SetAngularDamping(body.angularDrag);
  b.SetGravityScale(body.useGravity ? 1.0f : 0.0f);
  const float mass = b.GetMass();
  // Box2D gives the inertia about the body's origin, while torques act about the center of mass,
  // so the offset part is taken off. With mass 2, a center 1 away and inertia 5 about the origin,
  // 3 remains.
  const float inertia = b.GetInertia() - mass * b.GetLocalCenter().LengthSquared();
  // Accelerations and velocity changes are multiplied by mass, and their angular kin by inertia,
  // so that their effect does not depend on how heavy the body is.
  b.ApplyForceToCenter(ToB2(body.force_ + body.acceleration_ * mass), true);
  b.ApplyLinearImpulseToCenter(ToB2(body.impulse_ + body.velocityChange_ * mass), true);
  b.ApplyTorque(body.torque_ + body.angularAcceleration_ * inertia, true);
  b.ApplyAngularImpulse(body.angularImpulse_ + body.angularVelocityChange_ * inertia, true);
  // Cleared so that each amount acts in one step only; when a frame runs several steps, the later
  // ones do not apply it again.
  body.force_ = body.acceleration_ = body.impulse_ = body.velocityChange_ = glm::vec2(0.0f);
  body.torque_ = body.angularAcceleration_ = body.angularImpulse_ = body.angularVelocityChange_ =
      0.0f;
}

void PhysicsWorld::WritePoses() {
  for (Rigidbody* body : bodies_) {
    b2Body* b = Box2d(body->body_);
    if (!b || !b->IsEnabled()) continue;
    const float limit = body->maxAngularVelocity;
    // Clamped after the step, so the limit holds for the speed that scripts read and the next step
    // starts from.
    b->SetAngularVelocity(std::clamp(b->GetAngularVelocity(), -limit, limit));
    body->Show(body->OwnPose());
  }
}

// The time left in the accumulator says how far the picture is between the last two steps, so
// what is drawn moves every frame whatever the frame rate.
void PhysicsWorld::ShowInterpolatedPoses() {
  const float alpha =
      std::clamp(static_cast<float>(accumulator_ / Time::fixedDeltaTime()), 0.0f, 1.0f);
  for (Rigidbody* body : bodies_) {
    if (!body->body_ || !Box2d(body->body_)->IsEnabled()) continue;
    // A write since the last step (or in a frame without one) is judged before it is covered.
    if (body->teleportPending_) Teleport(*body);
    // With the flag down the body's own pose is shown once, without blending; the line after turns
    // blending on for the next call.
    body->Show(body->interpolating_ ? body->InterpolatedPose(alpha) : body->OwnPose());
    body->interpolating_ = true;
  }
}

void PhysicsWorld::CountContact(int colliderA, int colliderB, bool trigger, int change) {
  // Ordering the ids gives both directions one entry: (7, 3) and (3, 7) are both counted under (3,
  // 7).
  Pair& pair = pairs_[std::minmax(colliderA, colliderB)];
  // Counts touching fixtures, not colliders: if two polygons of one collider rest on the same
  // ground the count is 2, and the contact ends only when both have left. An end without a counted
  // begin cannot take it below zero.
  pair.count = std::max(0, pair.count + change);
  pair.trigger = trigger;
  // Remembers a touch that begins and ends within the same step, which the count alone would hide.
  if (change > 0) pair.begun = true;
}

void PhysicsWorld::DropPairsOf(int colliderId) {
  std::erase_if(pairs_, [&](const auto& entry) {
    return entry.first.first == colliderId || entry.first.second == colliderId;
  });
}

bool PhysicsWorld::Live(int colliderId) const {
  const Collider* collider = ColliderById(colliderId);
  return collider && collider->gameObject().active();
}

// The step's events are gathered in lists kept from step to step, so a step allocates nothing.
void PhysicsWorld::DispatchContacts() {
  auto& [enters, stays, exits, triggers] = events_;
  for (std::vector<Event>* list : {&enters, &stays, &exits, &triggers}) list->clear();
  // Events are gathered before any is sent, because a callback that switches an object off erases
  // from pairs_, which must not happen during this loop.
  for (auto& [key, pair] : pairs_) {
    const Event event{key.first, key.second};
    const bool now = pair.count > 0;
    // A first touch gives an enter and no stay; stays start with the next step. A touch that
    // begins and ends within one step has count 0 but begun set, and gives both an enter and an
    // exit.
    const bool began = !pair.touching && (now || pair.begun);
    if (pair.trigger) {
      if (began) triggers.push_back(event);
    } else {
      if (began) enters.push_back(event);
      if (pair.touching && now) stays.push_back(event);
      if ((pair.touching || pair.begun) && !now) exits.push_back(event);
    }
    pair.touching = now;
    pair.begun = false;
  }
  // Pairs no longer touching are forgotten, so their next contact starts afresh as an enter.
  std::erase_if(pairs_, [](const auto& entry) { return entry.second.count == 0; });
  // Every enter of the step goes out before the stays, then the exits, then the triggers, and each
  // party of a pair is told in turn.
  for (const auto& [list, kind] : {std::pair{&enters, kEnter}, {&stays, kStay}, {&exits, kExit}}) {
    for (const Event& e : *list) {
      SendCollision(e.a, e.b, kind);
      SendCollision(e.b, e.a, kind);
    }
  }
  for (const Event& e : triggers) {
    SendTrigger(e.a, e.b);
    SendTrigger(e.b, e.a);
  }
}

namespace {

template <class F>
void ForEachScript(GameObject& object, F&& call) {
  // Checked once, before the first script: one that switches its object off does not stop the
  // others on it from being called.
  if (!object.active()) return;
  for (const auto& component : object.components()) {
    if (auto* script = As<Behaviour>(component.get())) {
      // A script may meet a contact before its first update, so it is started before the callback.
      World::StartIfNeeded(*script);
      call(*script);
    }
  }
}

}  // namespace

void PhysicsWorld::SendCollision(int self, int other, int kind) {
  // A callback earlier in this dispatch may have switched either party off.
  if (!Live(self) || !Live(other)) return;
  Collider& mine = *ColliderById(self);
  Collider& theirs = *ColliderById(other);
  const Collision collision{&theirs, &theirs.gameObject(), theirs.attachedRigidbody()};
  static constexpr const char* kNames[] = {"OnCollisionEnter", "OnCollisionStay",
                                           "OnCollisionExit"};
  auto send = [&](Behaviour& script) {
    Guarded(script, kNames[kind], [&] {
      if (kind == kEnter) script.OnCollisionEnter(collision);
      if (kind == kStay) script.OnCollisionStay(collision);
      if (kind == kExit) script.OnCollisionExit(collision);
    });
  };
  ForEachScript(mine.gameObject(), send);
  Rigidbody* body = mine.attachedRigidbody();
  // A collider on a child object also reports to the scripts on its body's object. When both are
  // the same object the check avoids telling it twice, and Live is asked again because the first
  // round may have switched the collider off.
  if (body && &body->gameObject() != &mine.gameObject() && Live(self)) {
    ForEachScript(body->gameObject(), send);
  }
}

void PhysicsWorld::SendTrigger(int self, int other) {
  if (!Live(self) || !Live(other)) return;
  Collider& theirs = *ColliderById(other);
  // Unlike collisions, triggers reach only the scripts on the collider's own object, not those of
  // a body above it. The other party is looked up again before each script, since the one before
  // may have switched it off or destroyed it.
  ForEachScript(ColliderById(self)->gameObject(), [&](Behaviour& script) {
    if (Live(other)) Guarded(script, "OnTriggerEnter", [&] { script.OnTriggerEnter(theirs); });
  });
}

}  // namespace engine
