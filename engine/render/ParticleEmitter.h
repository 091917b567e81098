#pragma once

#include <array>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// One live particle, in world space (or the emitter's space when it does not use world space).
struct Particle {
  glm::vec3 position{0.0f};
  glm::vec3 velocity{0.0f};
  float size = 0.1f;
  float rotation = 0.0f;
  float angularVelocity = 0.0f;
  float energy = 1.0f;
  float startEnergy = 1.0f;
  Color color = kWhite;
};

/// Emits, moves and ages particles on game time: continuously while emit is on, and in bursts.
/// The simulation is the same in every backend; backends only draw what it gives.
class ParticleEmitter : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::ParticleEmitter;
  ParticleEmitter() : Component(kKind) {}
  std::string_view TypeName() const override { return "ParticleEmitter"; }

  /// Continuous emission on or off.
  bool emit = true;
  /// Particles per second while emitting, and the size of a burst, drawn between these.
  float minEmission = 10.0f, maxEmission = 10.0f;
  /// Lifetime in seconds.
  float minEnergy = 1.0f, maxEnergy = 1.0f;
  /// Size in world units at birth, and its growth per second as a share of the birth size.
  float minSize = 0.1f, maxSize = 0.1f, sizeGrow = 0.0f;
  /// Start velocity: in world space, in the emitter's space, and a random part per axis.
  glm::vec3 worldVelocity{0.0f}, localVelocity{0.0f}, rndVelocity{0.0f};
  /// Half extents of the box around the emitter in which particles are born.
  glm::vec3 spawnExtent{0.0f};
  /// Acceleration of every particle (gravity on sparks).
  glm::vec3 force{0.0f};
  /// Share of velocity kept per second (1 keeps it all).
  float damping = 1.0f;
  /// Turning speed in degrees per second, drawn from ± this.
  float rndAngularVelocity = 0.0f;
  /// Colours over a particle's life, evenly spaced from birth to death.
  std::array<Color, 5> colorAnimation{kWhite, kWhite, kWhite, kWhite, kWhite};
  /// Particles stay where they were born when true; they move with the emitter when false.
  bool useWorldSpace = true;
  /// Look of each particle.
  MaterialPtr material = std::make_shared<Material>();

  /// A burst of a random number of particles between minEmission and maxEmission.
  void Emit();
  /// A burst of the given number of particles.
  void Emit(int count);
  /// Removes every particle.
  void ClearParticles() { particles_.clear(); }
  int particleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  /// Ages, moves and emits for a span of game time.
  void Simulate(float deltaTime);

 private:
  void Spawn();
  Color ColorAt(float life) const;

  std::vector<Particle> particles_;
  float emissionCarry_ = 0.0f;
};

}  // namespace engine
