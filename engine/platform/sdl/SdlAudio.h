#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/sdl/ClipMaker.h"
#include "engine/platform/sdl/SourceReader.h"

struct Mix_Chunk;

namespace engine {
class AudioSource;
}

namespace engine::sdl {

class MixLimiter;

/// Sound and music over SDL2_mixer. Clips are synthesised from the asset folder's sound
/// descriptions in the device's format, in the background from start-up on, the shortest
/// first. One-shots play on channels of their own, the oldest being cut when all are busy; a
/// one-shot whose clip is not made yet is skipped. Audio sources (music) play on further
/// channels whose volume and pitch follow the source; a source whose clip is not made yet
/// starts as soon as it is. The mixer adds every channel in float, and a limiter keeps the sum
/// under full scale (MixLimiter), so sounds that stack never clip. With no audio device
/// everything stays silent.
class SdlAudio {
 public:
  /// Channels for one-shots: enough that a tick every frame never silences a hit.
  static constexpr int kOneShotChannels = 32;
  /// Channels for audio sources, after the one-shot channels.
  static constexpr int kSourceChannels = 8;

  /// What a channel is doing.
  struct ChannelState {
    std::string clip;
    float volume = 0.0f;
    /// 1 for one-shots; a source channel's pitch.
    float pitch = 1.0f;
    /// Seconds into the clip a source channel has read (0 for one-shots).
    double seconds = 0.0;
    bool playing = false;
  };

  /// Opens the audio device and starts making every clip of `assetDir`/sounds/<name>.sound.
  /// Without a device it says so once on stderr and stays silent.
  explicit SdlAudio(const std::filesystem::path& assetDir);
  ~SdlAudio();
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  /// True when a device is open.
  bool available() const { return open_; }
  /// True once a clip is made, or known not to be makeable.
  bool Ready(const std::string& clip);
  /// True while any clip is still being made.
  bool MakingClips();
  /// Plays a clip once at a volume from 0 to 1; returns its channel, or -1 when silent.
  int PlayOneShot(const std::string& clip, float volume);
  /// Starts the sources that play, stops those that do not or are gone, sets their volumes and
  /// pitches.
  void SyncSources(const std::vector<const AudioSource*>& sources);
  /// Holds or resumes every channel (the game in the background); nothing to do when they are
  /// held or playing already.
  void SetPaused(bool paused);
  /// What a channel is doing (one-shot channels first, then source channels).
  ChannelState Channel(int channel) const;

 private:
  struct Clip;
  struct SourcePlay {
    int channel = -1;
    std::string clip;
  };

  void StartMakingClips();
  void CollectMadeClips();
  void Keep(ClipMaker::Made made);
  Mix_Chunk* ChunkOf(const std::string& clip);
  int OneShotChannel();
  void KeepPlaying(const AudioSource& source);
  void StartSource(const AudioSource& source);
  int FreeSourceChannel() const;
  void Play(int channel, const std::string& clip, bool loop, float volume);
  void StartReader(int channel, const std::string& clip, const AudioSource& source);
  SourceReader& ReaderOf(int channel) { return readers_[channel - kOneShotChannels]; }

  bool open_ = false;
  bool paused_ = false;
  int frequency_ = 0;
  std::uint16_t format_ = 0;
  int channels_ = 0;
  std::filesystem::path folder_;
  // Null for a clip that cannot be made.
  std::map<std::string, std::unique_ptr<Clip>> clips_;
  std::set<std::string> making_;
  std::unique_ptr<ClipMaker> maker_;
  // Used by the audio thread until the device closes.
  std::unique_ptr<MixLimiter> limiter_;
  std::array<std::uint64_t, kOneShotChannels> startedAt_{};
  std::uint64_t oneShots_ = 0;
  std::array<std::string, kOneShotChannels + kSourceChannels> channelClips_;
  std::map<const AudioSource*, SourcePlay> sources_;
  std::array<SourceReader, kSourceChannels> readers_;
};

}  // namespace engine::sdl
