#pragma once

#include <map>
#include <memory>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/physics/Physics.h"

class b2World;
class b2Body;

namespace engine {

class Collider;
class Rigidbody;
class ContactRecorder;
class StateHash;

/// The simulation: a Box2D world, the bodies and fixtures made from the scene's rigid bodies
/// and colliders, fixed steps, and contact events dispatched after each step.
class PhysicsWorld {
 public:
  PhysicsWorld();
  ~PhysicsWorld();

  void SetGravity(glm::vec2 gravity);
  glm::vec2 gravity() const;

  /// Runs as many fixed steps as the accumulated game time allows, then shows each body's pose
  /// interpolated between its last two steps by the time left over.
  void Simulate(float deltaTime);
  /// Forgets the game time not yet stepped: a scene's steps never depend on the frames of the
  /// scene before it.
  void ResetAccumulator() { accumulator_ = 0.0; }
  /// One fixed step with its contact events.
  void Step();
  /// Builds what is new and moves what was moved since the last step or query.
  void Sync();
  /// Tells the next Sync that a collider is to be built again or has moved.
  void MarkColliderPending() { collidersPending_ = true; }
  bool Raycast(const Ray& ray, RaycastHit& hit, float distance, int layerMask);

  void Add(Rigidbody& body);
  void Remove(Rigidbody& body);
  void Add(Collider& collider);
  void Remove(Collider& collider);
  /// Takes a collider's fixtures out of the world at once: its contacts end without an Exit.
  void Withdraw(Collider& collider);
  /// Takes a body out of the world at once, its fixtures' contacts ending without an Exit.
  void Disable(Rigidbody& body);
  void Enable(Rigidbody& body);
  /// The collider with the given physics id, or null.
  Collider* ColliderById(int id) const;
  /// Adds every rigid body's simulated pose and velocities (not the pose shown between steps),
  /// in the order the bodies were added, and whether it takes part.
  void AddStateTo(StateHash& hash) const;

  /// Called by the contact listener while Box2D steps.
  void CountContact(int colliderA, int colliderB, bool trigger, int change);

 private:
  // The steps due, at most 20 (what they cannot catch up on is dropped), with the fixed step as
  // the frame time.
  void RunDueSteps();
  struct Pair {
    int count = 0;
    bool touching = false;
    bool begun = false;
    bool trigger = false;
  };
  struct Event {
    int a;
    int b;
  };
  struct StepEvents {
    std::vector<Event> enters, stays, exits, triggers;
  };
  void SyncBodies();
  void SyncColliders();
  void CreateBody(Rigidbody& body);
  void Build(Collider& collider);
  void DestroyFixtures(Collider& collider);
  void GiveMass(b2Body& body);
  void Teleport(Rigidbody& body);
  void ApplyPendingForces(Rigidbody& body);
  void WritePoses();
  void ShowInterpolatedPoses();
  void DropPairsOf(int colliderId);
  void DispatchContacts();
  void SendCollision(int self, int other, int kind);
  void SendTrigger(int self, int other);
  bool Live(int colliderId) const;
  bool RaycastPlane(const Ray& ray, RaycastHit& hit, float distance, int layerMask);
  bool RaycastDepth(const Ray& ray, RaycastHit& hit, float distance, int layerMask);

  std::unique_ptr<b2World> world_;
  std::unique_ptr<ContactRecorder> recorder_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Collider*> colliders_;  // indexed by physics id; null once removed
  std::map<std::pair<int, int>, Pair> pairs_;
  StepEvents events_;
  double accumulator_ = 0.0;
  bool muted_ = false;
  // False while no collider has anything for Sync to do, so that it need not visit them all.
  bool collidersPending_ = false;
};

}  // namespace engine
