#include "run/EngineSound.h"

#include "hud/FuelStages.h"
#include "run/VehicleController.h"
#include "state/PersistentKeys.h"

namespace game {

namespace {

// A quiet idle that rises with the drive speed. The hum is a bed under the music and the
// effects, never level with them: even at top speed it stays some 8 dB under the music.
constexpr float kRestVolume = 0.08f;
constexpr float kTopSpeedVolume = 0.2f;
constexpr float kRestPitch = 0.7f;
constexpr float kTopSpeedPitch = 1.5f;

}  // namespace

void EngineSound::Update() {
  const float throttle = VehicleController::Throttle();
  engine::AudioSource& source = *gameObject().audio();
  source.volume = Volume(throttle);
  source.pitch = Pitch(throttle);
}

// Heard only with the sound setting exactly 1, like every effect that is switched on.
float EngineSound::Volume(float throttle) {
  const bool soundOn = engine::PlayerPrefs::GetInt(SoundEffectsKey) == 1;
  const bool paused = engine::Time::timeScale() == 0.0f;
  if (!soundOn || !FuelStages::FuelLeft || paused) return 0.0f;
  return engine::Mathf::Lerp(kRestVolume, kTopSpeedVolume, throttle);
}

float EngineSound::Pitch(float throttle) {
  return engine::Mathf::Lerp(kRestPitch, kTopSpeedPitch, throttle);
}

}  // namespace game
