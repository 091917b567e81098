#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/Scripting.h"
#include "state/ButtonFocus.h"

// Helpers for what the screens show on the UI layer: pictures, buttons, labels, cameras and
// music. Screen layouts use one unit for 100 logical pixels, (0, 0) at the screen's middle.
namespace game::ui {

/// Half the screen's height in units: the orthographic size of every screen camera.
inline constexpr float kScreenHalfHeight = 3.6f;

/// A picture on the UI layer, of the given size, at a place relative to its parent.
engine::GameObject& Picture(engine::Scene& scene, const std::string& name,
                            engine::GameObject* parent, const std::string& art, glm::vec2 size,
                            glm::vec2 at, glm::vec2 pivot = {0.5f, 0.5f});

/// A picture that touches find: its collider covers the picture.
engine::GameObject& Button(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent, const std::string& art, glm::vec2 size,
                           glm::vec2 at);

/// A text drawn twice, a dark copy a little down and right under the bright one; front and
/// shadow receive the two label objects.
void ShadowedLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                   glm::vec2 at, float size, engine::Color color, engine::TextAnchor anchor,
                   engine::Ref<engine::GameObject>& front, engine::Ref<engine::GameObject>& shadow);

/// A camera showing the whole screen layout around position, looking along +z.
engine::Camera& ScreenCamera(engine::Scene& scene, const std::string& name, glm::vec3 position);

/// Keys and a gamepad for a screen's buttons: a ButtonFocus seeing them through the camera, the
/// frame it draws round the focused button and its hint line at the foot of the camera's view.
/// The builder adds the groups.
ButtonFocus& KeyFocus(engine::Scene& scene, engine::Camera& camera);

/// Background music: a looping source that starts with the scene, its volume following the
/// music setting.
void Music(engine::Scene& scene, const std::string& clip);

}  // namespace game::ui
