#include "engine/platform/sdl/SourceReader.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

namespace {

constexpr float kLowestPitch = 0.1f;
constexpr float kHighestPitch = 4.0f;
// A source's volume moves this much a frame at most: from silence to full in about 12 ms, quick
// to the ear yet without the click of a sudden cut.
constexpr float kVolumeStep = 1.0f / 512.0f;

float SafeVolume(float volume) {
  return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

}  // namespace

void SourceReader::Start(const float* samples, std::size_t frames, int channels, bool loop,
                         float volume) {
  samples_ = samples;
  frames_ = frames;
  channels_ = channels;
  loop_ = loop;
  shifted_ = false;
  gain_ = SafeVolume(volume);
  position_.store(0.0, std::memory_order_relaxed);
  volume_.store(gain_, std::memory_order_relaxed);
}

void SourceReader::SetPitch(float pitch) {
  const float safe = std::isnan(pitch) ? 1.0f : std::clamp(pitch, kLowestPitch, kHighestPitch);
  pitch_.store(safe, std::memory_order_relaxed);
}

void SourceReader::SetVolume(float volume) {
  volume_.store(SafeVolume(volume), std::memory_order_relaxed);
}

// Left alone, the mixer's samples are the clip's at pitch 1: the reader then only keeps step, so
// sources that never change their pitch (music) sound exactly as made.
void SourceReader::Fill(float* out, std::size_t count) {
  const std::size_t frames = count / static_cast<std::size_t>(channels_);
  const double step = pitch();
  shifted_ = shifted_ || step != 1.0;
  double position = position_.load(std::memory_order_relaxed);
  if (shifted_) {
    position = Resample(out, frames, position, step);
  } else {
    position = Wrapped(position + static_cast<double>(frames));
  }
  position_.store(position, std::memory_order_relaxed);
  EaseVolume(out, frames);
}

// Returns the position after the frames written.
double SourceReader::Resample(float* out, std::size_t frames, double position, double step) const {
  for (std::size_t i = 0; i < frames; ++i) {
    const auto frame = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(frame);
    for (int c = 0; c < channels_; ++c) {
      const double from = Sample(frame, c);
      const double to = Sample(frame + 1, c);
      *out++ = static_cast<float>(from + (to - from) * fraction);
    }
    position = Wrapped(position + step);
  }
  return position;
}

// Towards the volume asked for by a small step a frame, however the mixer cuts its stretches.
void SourceReader::EaseVolume(float* out, std::size_t frames) {
  const float target = volume();
  if (gain_ == 1.0f && target == 1.0f) return;
  for (std::size_t i = 0; i < frames; ++i) {
    gain_ += std::clamp(target - gain_, -kVolumeStep, kVolumeStep);
    for (int c = 0; c < channels_; ++c, ++out) {
      *out *= gain_;
    }
  }
}

// A loop goes round; a clip that does not loop stays at its end.
double SourceReader::Wrapped(double position) const {
  const double length = static_cast<double>(frames_);
  return loop_ ? std::fmod(position, length) : std::min(position, length);
}

// Past the last frame: the first again in a loop, silence otherwise.
float SourceReader::Sample(std::size_t frame, int channel) const {
  if (frame >= frames_) {
    if (!loop_) return 0.0f;
    frame %= frames_;
  }
  return samples_[frame * static_cast<std::size_t>(channels_) + static_cast<std::size_t>(channel)];
}

}  // namespace engine::sdl
