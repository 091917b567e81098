/*
 * Keeps a headless engine running on a temporary data folder that lasts as long as the fixture,
 * while engines may be replaced on it. Each engine gets the same backend, scene registry and
 * folder, so files stored by one are there for the next. The touch helpers only feed input; a
 * frame has to run before scripts can react to it.
 */
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <cstdlib>

namespace testing_support {

EngineFixture::EngineFixture() {
  std::string pattern = (std::filesystem::temp_directory_path() / "engine-test-XXXXXX").string();
  // mkdtemp writes the folder's final name over the X's, so it needs the string's own writable
  // buffer.
  dataDir_ = mkdtemp(pattern.data());
  backend_.KeepFrames();
  StartEngine();
}

EngineFixture::~EngineFixture() {
  // The engine still writes at its end, so it has to go before its folder does.
  engine_.reset();
  std::error_code error;
  // With an error code, a failed removal is ignored instead of throwing out of the destructor.
  std::filesystem::remove_all(dataDir_, error);
}

void EngineFixture::StartEngine() {
  engine::Engine::Options options;
  options.fixedFrameSeconds = 1.0 / 60.0;
  options.dataDir = dataDir_;
  options.assetDir = GAME_ASSET_DIR;
  if (onFaultyDisk_) options.files = &disk_;
  engine_ = std::make_unique<engine::Engine>(backend_, scenes_, options);
}

void EngineFixture::Relaunch() {
  // Ended first, because assigning the new engine directly would construct it while the old one
  // still had its last writes to do.
  engine_.reset();
  StartEngine();
}

void EngineFixture::RelaunchOnFaultyDisk() {
  // The flag stays set, so later plain relaunches go through disk_ too.
  onFaultyDisk_ = true;
  Relaunch();
}

void EngineFixture::Build(const engine::SceneBuilder& builder, const std::string& name) {
  engine_->LoadScene(name, builder);
}

void EngineFixture::Step(int frames) {
  for (int i = 0; i < frames; ++i) engine_->RunFrame();
}

// Bounded, so that a test whose game time stands still (a time scale of 0) fails instead of
// hanging: frames for the seconds at a tenth of normal speed.
void EngineFixture::StepSeconds(float seconds) {
  // The small slack absorbs rounding in the summed frame times, which could otherwise cost an
  // extra frame.
  const double end = engine::Time::time() + seconds - 1e-6;
  // For 2 s this allows 1210 frames, where normal speed takes about 120.
  const int mostFrames = static_cast<int>(seconds * 600.0f) + 10;
  for (int frame = 0; engine::Time::time() < end; ++frame) {
    if (frame == mostFrames) {
      ADD_FAILURE() << "game time did not advance by " << seconds << " s in " << mostFrames
                    << " frames";
      return;
    }
    engine_->RunFrame();
  }
}

glm::vec2 EngineFixture::ScreenPointOf(const engine::Camera& camera,
                                       const engine::GameObject& object) {
  return glm::vec2(camera.WorldToScreenPoint(object.transform().position()));
}

void EngineFixture::PressOn(int finger, const engine::Camera& camera,
                            const engine::GameObject& object) {
  const glm::vec2 at = ScreenPointOf(camera, object);
  Down(finger, at.x, at.y);
}

void EngineFixture::ReleaseOn(int finger, const engine::Camera& camera,
                              const engine::GameObject& object) {
  const glm::vec2 at = ScreenPointOf(camera, object);
  Up(finger, at.x, at.y);
}

void EngineFixture::TapOn(const engine::Camera& camera, const engine::GameObject& object) {
  PressOn(0, camera, object);
  Step();
  ReleaseOn(0, camera, object);
  Step();
}

engine::GameObject* EngineFixture::FindObject(const std::string& name) {
  for (const auto& object : world().objects()) {
    if (object->name() == name) return object.get();
  }
  return nullptr;
}

int EngineFixture::PlayCount(const std::string& clip) const {
  const auto& sounds = backend_.sounds();
  return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                        [&](const auto& sound) { return sound.clip == clip; }));
}

}  // namespace testing_support
