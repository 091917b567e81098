#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

namespace engine {

class AudioClip;
class AudioSource;
struct RenderList;

/// What the engine needs of a platform: input, a clock, drawing and sound. The desktop
/// backend does it with a window; the headless one records instead, for tests and benchmarks.
class Backend {
 public:
  virtual ~Backend() = default;
  /// Feeds this frame's window and input events to InputFeed; false when the player quits.
  virtual bool PollEvents() = 0;
  /// Real seconds since the previous frame (the engine caps it).
  virtual double FrameSeconds() = 0;
  /// Forgets the time spent since the last frame, so the next frame is not one long step.
  virtual void RestartClock() = 0;
  /// True when this frame is to be drawn. A window draws every frame; the headless backend only
  /// when someone reads its frames, so a frame nobody reads costs no render list.
  virtual bool WantsFrame() const { return true; }
  /// Draws one frame.
  virtual void Present(RenderList frame) = 0;
  /// Plays a clip once at a point with a volume from 0 to 1.
  virtual void PlayOneShot(const AudioClip& clip, float volume, glm::vec3 position) = 0;
  /// Brings playing sources (music) in line with the audio sources of active objects.
  virtual void SyncSources(const std::vector<const AudioSource*>& sources) = 0;
  /// Hands an address to the system's browser.
  virtual void OpenURL(const std::string& url) = 0;
  /// True where a program may end itself, as on a desktop; a phone's system ends apps itself.
  virtual bool CanQuit() const { return true; }
};

}  // namespace engine
