/*
 * Creates scene objects and fills in their components, so that the builders can describe a
 * picture, label, emitter or collider in one call. Sprites draw with materials shared by name
 * through Art, while emitters get one of their own from NewArt. The references returned let the
 * caller adjust the result further.
 */
#include "scenes/SceneKit.h"

#include <map>

namespace game::kit {

// The map keeps each material for the rest of the program, so a change to one shows on every
// object using that name. A first request finds an empty entry and fills it in place through the
// reference. There is no lock, so calls must not overlap between threads.
engine::MaterialPtr Art(const std::string& name) {
  static std::map<std::string, engine::MaterialPtr> shared;
  engine::MaterialPtr& material = shared[name];
  if (!material) material = NewArt(name);
  return material;
}

engine::MaterialPtr NewArt(const std::string& name, engine::Color color) {
  return std::make_shared<engine::Material>(engine::LoadTexture(name), color);
}

engine::GameObject& Sprite(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent, const std::string& art, glm::vec2 size,
                           glm::vec3 localPosition, glm::vec2 pivot) {
  auto& object = scene.Create(name, parent);
  object.transform().SetLocalPosition(localPosition);
  auto& renderer = object.AddComponent<engine::Renderer>();
  renderer.mesh = engine::Mesh::Quad(size, pivot);
  renderer.SetSharedMaterial(Art(art));
  return object;
}

engine::TextMesh& Label(engine::Scene& scene, const std::string& name, engine::GameObject* parent,
                        glm::vec3 localPosition, float characterSize, engine::Color color,
                        engine::TextAnchor anchor) {
  auto& object = scene.Create(name, parent);
  object.transform().SetLocalPosition(localPosition);
  object.AddComponent<engine::Renderer>();
  auto& text = object.AddComponent<engine::TextMesh>();
  text.characterSize = characterSize;
  text.color = color;
  text.anchor = anchor;
  return text;
}

engine::ParticleEmitter& Particles(engine::GameObject& object, const ParticleLook& look) {
  auto& emitter = object.AddComponent<engine::ParticleEmitter>();
  // Nothing streams until a script switches this on.
  emitter.emit = false;
  emitter.material = NewArt(look.art);
  emitter.minEmission = look.emission.x;
  emitter.maxEmission = look.emission.y;
  emitter.minEnergy = look.energy.x;
  emitter.maxEnergy = look.energy.y;
  emitter.minSize = look.size.x;
  emitter.maxSize = look.size.y;
  emitter.sizeGrow = look.sizeGrow;
  emitter.worldVelocity = look.worldVelocity;
  emitter.localVelocity = look.localVelocity;
  emitter.rndVelocity = look.rndVelocity;
  emitter.force = look.force;
  emitter.rndAngularVelocity = look.rndAngularVelocity;
  emitter.colorAnimation = look.colors;
  return emitter;
}

engine::BoxCollider& Box(engine::GameObject& object, glm::vec2 size, glm::vec2 center,
                         bool trigger) {
  auto& box = object.AddComponent<engine::BoxCollider>();
  // Depth runs from -0.5 to 0.5 around the object's plane.
  box.size = {size, 1.0f};
  box.center = {center, 0.0f};
  box.isTrigger = trigger;
  return box;
}

}  // namespace game::kit
