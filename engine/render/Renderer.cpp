/*
 * Manages material ownership: material() replaces a shared material with a private copy once,
 * while SetMaterial marks the given one as owned without copying it.
 */
#include "engine/render/Renderer.h"

namespace engine {

Material& Renderer::material() {
  if (!ownsMaterial_) {
    material_ = std::make_shared<Material>(material_ ? *material_ : Material());
    ownsMaterial_ = true;
  }
  return *material_;
}

void Renderer::SetMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = true;
}

void Renderer::SetSharedMaterial(MaterialPtr material) {
  material_ = std::move(material);
  ownsMaterial_ = false;
}

}  // namespace engine
