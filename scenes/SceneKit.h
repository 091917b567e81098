#pragma once

#include <array>
#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Scripting.h"

// Small helpers the scene builders share: pictures, particle looks, layers of depth.
namespace game::kit {

/// The shared material showing an art file (one per name, for the whole program).
engine::MaterialPtr Art(const std::string& name);
/// A material of its own showing an art file.
engine::MaterialPtr NewArt(const std::string& name, engine::Color color = engine::kWhite);

/// An object showing a picture of the given size in world units; pivot (0..1 each way) is
/// where the object's origin sits on the picture.
engine::GameObject& Sprite(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent, const std::string& art, glm::vec2 size,
                           glm::vec3 localPosition, glm::vec2 pivot = {0.5f, 0.5f});

/// An object drawing a line of text, characterSize world units high, with a renderer to hide it.
engine::TextMesh& Label(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                        glm::vec3 localPosition, float characterSize, engine::Color color,
                        engine::TextAnchor anchor = engine::TextAnchor::MiddleCenter);

/// How an emitter's particles look and move: ranges as (least, most).
struct ParticleLook {
  const char* art;
  glm::vec2 emission;  ///< per second while emitting, and the size of a burst
  glm::vec2 energy;    ///< lifetime in seconds
  glm::vec2 size;      ///< at birth, in world units
  float sizeGrow = 0.0f;
  glm::vec3 worldVelocity{0.0f};
  glm::vec3 localVelocity{0.0f};
  glm::vec3 rndVelocity{0.0f};
  glm::vec3 force{0.0f};
  float rndAngularVelocity = 0.0f;
  std::array<engine::Color, 5> colors{engine::kWhite, engine::kWhite, engine::kWhite,
                                      engine::kWhite, engine::kWhite};
};

/// Adds a particle emitter with that look, emission switched off.
engine::ParticleEmitter& Particles(engine::GameObject& object, const ParticleLook& look);

/// A trigger or solid box collider.
engine::BoxCollider& Box(engine::GameObject& object, glm::vec2 size, glm::vec2 center = {0, 0},
                         bool trigger = false);

}  // namespace game::kit
