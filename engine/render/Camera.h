#pragma once

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"

namespace engine {

/// An orthographic camera looking along +z. Cameras draw in order of depth, each the layers
/// of its culling mask.
class Camera : public Component {
 public:
  static constexpr ComponentKind kKind = ComponentKind::Camera;
  Camera() : Component(kKind) {}
  std::string_view TypeName() const override { return "Camera"; }

  /// Half the height of the view in world units.
  float orthographicSize = 5.0f;
  /// Cameras of lower depth draw first.
  float depth = 0.0f;
  /// Layers drawn, one bit per layer.
  int cullingMask = ~0;
  /// Clears the screen to the background colour before drawing when true; draws over what
  /// earlier cameras drew when false.
  bool clearToColor = true;
  Color backgroundColor{0.2f, 0.3f, 0.5f, 1.0f};
  bool enabled = true;

  /// Width over height of the view.
  static float aspect();
  /// The ray from a screen point (pixels, origin bottom left) along the view direction.
  Ray ScreenPointToRay(glm::vec3 screenPoint) const;
  /// Screen pixels (origin bottom left) of a world point; z is the distance along the view.
  glm::vec3 WorldToScreenPoint(glm::vec3 worldPoint) const;
  /// World point under a screen point, at the camera's z plus the given z.
  glm::vec3 ScreenToWorldPoint(glm::vec3 screenPoint) const;

  /// The enabled camera of an active object tagged "MainCamera", or null.
  static Checked<Camera> main();
};

}  // namespace engine
