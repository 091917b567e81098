/*
 * Keeps an emitter's particles in one vector: Spawn adds them, for bursts and for steady emission
 * alike, and Simulate moves, ages, recolours and removes them. Steady emission collects fractions
 * of a particle in emissionCarry_ between calls, so low rates work at high frame rates.
 */
#include "engine/render/ParticleEmitter.h"

#include <cmath>

#include <glm/common.hpp>

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {

glm::vec3 RandomIn(glm::vec3 extent) {
  return {EngineRandom::Range(-extent.x, extent.x), EngineRandom::Range(-extent.y, extent.y),
          EngineRandom::Range(-extent.z, extent.z)};
}

}  // namespace

void ParticleEmitter::Emit() {
  Emit(EngineRandom::Range(static_cast<int>(minEmission), static_cast<int>(maxEmission) + 1));
}

void ParticleEmitter::Emit(int count) {
  for (int i = 0; i < count; ++i) Spawn();
}

void ParticleEmitter::Spawn() {
  Particle p;
  const Transform& t = transform();
  const glm::vec3 offset = RandomIn(spawnExtent);
  p.position = useWorldSpace ? t.position() + t.rotation() * offset : offset;
  const glm::vec3 local = localVelocity + RandomIn(rndVelocity);
  // worldVelocity is never rotated; only the local part turns with the emitter, and only in world
  // space.
  p.velocity = worldVelocity + (useWorldSpace ? t.rotation() * local : local);
  p.size = EngineRandom::Range(minSize, maxSize);
  p.startEnergy = p.energy = EngineRandom::Range(minEnergy, maxEnergy);
  p.angularVelocity = EngineRandom::Range(-rndAngularVelocity, rndAngularVelocity);
  p.rotation = EngineRandom::Range(0.0f, 360.0f);
  p.color = colorAnimation[0];
  particles_.push_back(p);
}

Color ParticleEmitter::ColorAt(float life) const {
  // With five colours, life 0.3 scales to 1.2: a fifth of the way from colour 1 to colour 2. Life
  // 1 scales to 4, and the index is held at 3 so that index + 1 stays in range.
  const float scaled = glm::clamp(life, 0.0f, 1.0f) * (colorAnimation.size() - 1);
  const size_t index = std::min(static_cast<size_t>(scaled), colorAnimation.size() - 2);
  return glm::mix(colorAnimation[index], colorAnimation[index + 1], scaled - index);
}

void ParticleEmitter::Simulate(float deltaTime) {
  if (deltaTime <= 0.0f) return;
  // Most emitters keep all their velocity, and a power of 1 is 1.
  const float keep = damping >= 1.0f ? 1.0f : std::pow(glm::clamp(damping, 0.0f, 1.0f), deltaTime);
  for (Particle& p : particles_) {
    p.energy -= deltaTime;
    // keep is a power of the elapsed time, so damping 0.25 leaves half the velocity after 0.5 s
    // and a quarter after 1 s, however the time is split into frames.
    p.velocity = (p.velocity + force * deltaTime) * keep;
    p.position += p.velocity * deltaTime;
    p.rotation += p.angularVelocity * deltaTime;
    p.size += p.size * sizeGrow * deltaTime;
    p.color = ColorAt(1.0f - p.energy / p.startEnergy);
  }
  // Runs before the spawning below, so new particles are first aged in the next call.
  std::erase_if(particles_, [](const Particle& p) { return p.energy <= 0.0f; });
  if (!emit) {
    emissionCarry_ = 0.0f;
    return;
  }
  // At 10 a second and 0.016 s a call, 0.16 is added each time; the seventh call reaches 1.12,
  // spawns one and carries 0.12 on.
  emissionCarry_ += EngineRandom::Range(minEmission, maxEmission) * deltaTime;
  for (; emissionCarry_ >= 1.0f; emissionCarry_ -= 1.0f) Spawn();
}

}  // namespace engine
