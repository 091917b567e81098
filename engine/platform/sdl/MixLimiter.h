// SPDX-License-Identifier: MIT
#pragma once

#include <cstddef>
#include <vector>

namespace engine::sdl {

/// The last stage of the mix: a look-ahead peak limiter that keeps the sum of every channel
/// under a ceiling just below full scale. The mixer adds its channels in float and never clamps,
/// so effects that stack can add up past full scale; the limiter sees such a peak coming (it
/// delays the mix by its look-ahead), turns the whole mix down in a short ramp that reaches the
/// gain the peak needs as the peak comes out, holds it while the peak passes and lets it back up
/// over about a tenth of a second. A mix under the ceiling passes untouched, only delayed. Every
/// channel of a frame gets the same gain, so the stereo picture stays where it is.
class MixLimiter {
 public:
  /// The loudest sample that comes out: -1 dBFS, leaving room for the device's conversion.
  static constexpr float kCeiling = 0.891f;
  /// How far ahead the limiter looks, which is also the delay it adds to the mix.
  static constexpr double kLookAheadSeconds = 0.004;
  /// The time constant with which the gain comes back up once a peak has passed.
  static constexpr double kReleaseSeconds = 0.1;

  /// For interleaved samples of `channels` channels at `frequency` frames a second.
  MixLimiter(int frequency, int channels);

  /// Limits `count` interleaved samples in place: what comes out is the mix of `lookAhead()`
  /// frames before, turned down where it needs to be.
  void Process(float* samples, std::size_t count);
  /// The delay in frames.
  std::size_t lookAhead() const { return lookAhead_; }

 private:
  void LimitFrame(float* frame);
  float NeededGain(const float* frame) const;
  void FollowGain(float needed);

  int channels_;
  std::size_t lookAhead_;
  float release_;
  // Rings of lookAhead_ frames: the delayed samples, the gain each of them needs, and the held
  // gain of the frames that came in since (whose average is the gain applied).
  std::vector<float> delayed_;
  std::vector<float> needed_;
  std::vector<float> held_;
  std::size_t position_ = 0;
  double heldSum_;
  float gain_ = 1.0f;
  std::size_t holdFrames_ = 0;
};

}  // namespace engine::sdl
