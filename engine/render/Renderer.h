#pragma once

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {

/// Draws its object's mesh with a material, or its object's TextMesh text.
class Renderer : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Renderer;
  Renderer() : Component(kKind) {}
  std::string_view TypeName() const override { return "Renderer"; }

  /// Hidden while false.
  bool enabled = true;
  /// The shape drawn (in the object's space); a unit quad unless set.
  MeshPtr mesh = Mesh::Quad({1.0f, 1.0f});
  /// Tint multiplied into the material colour (animation clips fade it).
  Color color = kWhite;
  /// Order among renderers at the same depth: higher draws later, on top.
  int sortingOrder = 0;

  /// The renderer's own material: the first read copies the shared one, so that changing it
  /// changes nothing else.
  Material& material();
  /// Makes the renderer use this material itself (renderers given one material change together).
  void SetMaterial(MaterialPtr material);
  /// The material as it is, shared or not; reading it makes no copy.
  const MaterialPtr& sharedMaterial() const { return material_; }
  void SetSharedMaterial(MaterialPtr material);

 private:
  MaterialPtr material_ = std::make_shared<Material>();
  bool ownsMaterial_ = false;
};

}  // namespace engine
