// SPDX-License-Identifier: MIT
#include "engine/platform/sdl/MixLimiter.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

MixLimiter::MixLimiter(int frequency, int channels)
    : channels_(std::max(channels, 1)),
      lookAhead_(std::max<std::size_t>(std::lround(kLookAheadSeconds * frequency), 1)),
      release_(static_cast<float>(1.0 - std::exp(-1.0 / (kReleaseSeconds * frequency)))),
      delayed_(lookAhead_ * static_cast<std::size_t>(channels_), 0.0f),
      needed_(lookAhead_, 1.0f),
      held_(lookAhead_, 1.0f),
      heldSum_(static_cast<double>(lookAhead_)) {}

void MixLimiter::Process(float* samples, std::size_t count) {
  const auto channels = static_cast<std::size_t>(channels_);
  for (std::size_t i = 0; i + channels <= count; i += channels) LimitFrame(samples + i);
}

// The frame that comes in takes the place of the one that goes out, lookAhead_ frames older.
// The gain that frame gets is the average of the held gain over the frames since, each of which
// is at or under the gain it needs (the hold lasts the look-ahead): so the gain ramps down over
// the look-ahead to reach the peak's as the peak comes out. Never more than its own need, so
// whatever the ramp, no sample comes out over the ceiling.
void MixLimiter::LimitFrame(float* frame) {
  const float needed = NeededGain(frame);
  FollowGain(needed);
  heldSum_ += gain_ - held_[position_];
  held_[position_] = gain_;
  const float gain =
      std::min(static_cast<float>(heldSum_ / static_cast<double>(lookAhead_)), needed_[position_]);
  needed_[position_] = needed;
  float* delayed = &delayed_[position_ * static_cast<std::size_t>(channels_)];
  for (int c = 0; c < channels_; ++c) {
    std::swap(frame[c], delayed[c]);
    frame[c] *= gain;
  }
  position_ = (position_ + 1) % lookAhead_;
}

// The gain that brings the frame's loudest channel to the ceiling, or 1 if it is under it.
float MixLimiter::NeededGain(const float* frame) const {
  float peak = 0.0f;
  for (int c = 0; c < channels_; ++c) peak = std::max(peak, std::abs(frame[c]));
  return peak > kCeiling ? kCeiling / peak : 1.0f;
}

// Down at once to what a frame needs, held there for the look-ahead after the last frame that
// needed it, then back up gently.
void MixLimiter::FollowGain(float needed) {
  if (needed <= gain_) {
    gain_ = needed;
    holdFrames_ = lookAhead_;
  } else if (holdFrames_ > 0) {
    --holdFrames_;
  } else {
    gain_ += (needed - gain_) * release_;
  }
}

}  // namespace engine::sdl
