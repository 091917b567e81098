/*
 * Builds the pieces that screen builders place, on top of the general scene kit: what the kit
 * makes is put on the UI layer here, and a button is a picture with a box collider added. The
 * objects belong to the scene; callers get references to them, or have their own refs filled, to
 * wire into scripts. KeyFocus needs a camera that already stands in its place, since it reads the
 * position once.
 */
#include "scenes/UiKit.h"

#include "scenes/SceneKit.h"
#include "state/MusicPlayer.h"

namespace game::ui {

engine::GameObject& Picture(engine::Scene& scene, const std::string& name,
                            engine::GameObject* parent, const std::string& art, glm::vec2 size,
                            glm::vec2 at, glm::vec2 pivot) {
  auto& picture = kit::Sprite(scene, name, parent, art, size, {at, 0.0f}, pivot);
  picture.SetLayer(engine::Layers::UI);
  return picture;
}

engine::GameObject& Button(engine::Scene& scene, const std::string& name,
                           engine::GameObject* parent, const std::string& art, glm::vec2 size,
                           glm::vec2 at) {
  auto& button = Picture(scene, name, parent, art, size, at);
  // Lower than the 4 of the focus frame, which is to show over the button it surrounds.
  button.renderer()->sortingOrder = 2;
  kit::Box(button, size);
  return button;
}

void ShadowedLabel(engine::Scene& scene, engine::GameObject& parent, const std::string& name,
                   glm::vec2 at, float size, engine::Color color, engine::TextAnchor anchor,
                   engine::Ref<engine::GameObject>& front,
                   engine::Ref<engine::GameObject>& shadow) {
  const glm::vec2 offset{0.04f, -0.04f};
  // Screen cameras look along +z, so a z of 0.01 puts the shadow just behind the text at 0.
  auto& back = kit::Label(scene, name + "Shadow", &parent, {at + offset, 0.01f}, size,
                          {0.1f, 0.08f, 0.2f, 0.8f}, anchor);
  back.gameObject().SetLayer(engine::Layers::UI);
  auto& text = kit::Label(scene, name, &parent, {at, 0.0f}, size, color, anchor);
  text.gameObject().SetLayer(engine::Layers::UI);
  text.outline = 0.08f;
  front = &text.gameObject();
  shadow = &back.gameObject();
}

engine::Camera& ScreenCamera(engine::Scene& scene, const std::string& name, glm::vec3 position) {
  auto& object = scene.Create(name);
  object.transform().SetPosition(position);
  auto& camera = object.AddComponent<engine::Camera>();
  // Half of 7.2 units, so a 12.8 by 7.2 picture centred on the camera fills the view's height
  // exactly.
  camera.orthographicSize = kScreenHalfHeight;
  camera.backgroundColor = {0.13f, 0.15f, 0.3f, 1.0f};
  return camera;
}

ButtonFocus& KeyFocus(engine::Scene& scene, engine::Camera& camera) {
  auto& focus = scene.Create("ButtonFocus").AddComponent<ButtonFocus>();
  focus.buttonCamera = &camera;
  auto& frame = scene.Create("FocusFrame");
  frame.SetLayer(engine::Layers::UI);
  // No mesh is set here: ButtonFocus makes one to the focused button's size when it first draws
  // the frame.
  auto& look = frame.AddComponent<engine::Renderer>();
  look.SetSharedMaterial(
      std::make_shared<engine::Material>(nullptr, engine::Color{1.0f, 0.85f, 0.3f, 1.0f}));
  look.sortingOrder = 4;
  focus.focusFrame = &frame;
  // In front of every screen's pieces and of the run's panels, which stand farther off.
  const glm::vec3 foot =
      camera.transform().position() + glm::vec3(0.0f, 0.15f - kScreenHalfHeight, 8.0f);
  // For a camera at (0, 0, -10) this is (0, -3.45, -2): 0.15 above the view's bottom edge and 8
  // units ahead. The label has no parent, so it would not follow a camera moved later.
  auto& hint = kit::Label(scene, "KeyHint", nullptr, foot, 0.2f, {0.95f, 0.95f, 1.0f, 1.0f});
  hint.outline = 0.12f;
  hint.gameObject().SetLayer(engine::Layers::UI);
  focus.hintLabel = &hint.gameObject();
  return focus;
}

void Music(engine::Scene& scene, const std::string& clip) {
  auto& music = scene.Create("Music");
  auto& source = music.AddComponent<engine::AudioSource>();
  source.clip = engine::LoadAudioClip(clip);
  source.loop = true;
  source.playOnAwake = true;
  source.volume = 0.0f;  // the music player sets it from the setting at once
  // The player reaches the source through its own object, so both must sit on the same one.
  music.AddComponent<MusicPlayer>();
}

}  // namespace game::ui
