#pragma once

#include <atomic>
#include <cstddef>

namespace engine::sdl {

/// Reads an audio source's clip (interleaved float samples) for its mixer channel, at the
/// source's pitch and volume, for a mixer that has no pitch. It reads the clip at `pitch` frames
/// for every frame it writes, interpolating linearly, from a read position of its own that wraps
/// round in a loop, so a loop stays seamless at any pitch. A change of volume is eased over about
/// 12 ms, so that cutting a running sound never clicks. Until the pitch first differs from 1 the
/// mixer's samples stand (the reader only keeps step), and at full volume they pass untouched.
/// Fill runs on the audio thread; the setters may be called meanwhile.
class SourceReader {
 public:
  /// Starts reading a clip (at least one frame) from its beginning at a volume; `samples` must
  /// outlive the reading.
  void Start(const float* samples, std::size_t frames, int channels, bool loop, float volume);
  /// Clamped to 0.1 .. 4; a value that is not a number counts as 1.
  void SetPitch(float pitch);
  /// Clamped to 0 .. 1; a value that is not a number counts as 0.
  void SetVolume(float volume);
  float pitch() const { return pitch_.load(std::memory_order_relaxed); }
  float volume() const { return volume_.load(std::memory_order_relaxed); }
  /// Where the reading is, in frames of the clip.
  double position() const { return position_.load(std::memory_order_relaxed); }
  /// Writes the `count` samples (count / channels frames) that follow on from the last ones.
  /// `out` holds what the clip plays there at its own pitch and full volume; past the end of a
  /// clip that does not loop comes silence.
  void Fill(float* out, std::size_t count);

 private:
  double Resample(float* out, std::size_t frames, double position, double step) const;
  void EaseVolume(float* out, std::size_t frames);
  double Wrapped(double position) const;
  float Sample(std::size_t frame, int channel) const;

  const float* samples_ = nullptr;
  std::size_t frames_ = 0;
  int channels_ = 1;
  bool loop_ = false;
  bool shifted_ = false;
  float gain_ = 0.0f;
  std::atomic<double> position_{0.0};
  std::atomic<float> pitch_{1.0f};
  std::atomic<float> volume_{0.0f};
};

}  // namespace engine::sdl
