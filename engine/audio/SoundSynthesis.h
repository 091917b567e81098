#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/SoundSynth.h"
#include "engine/audio/SynthDescription.h"

namespace engine {

/// A sound description rendered a few notes at a time, so that the work can run on a worker or
/// be spread over frames, and be dropped part way. Rendered whole, it gives exactly what
/// SynthesizeSound gives.
class SoundSynthesis {
 public:
  /// Reads the description; throws std::runtime_error naming the line on bad input, or when the
  /// sample rate or channel count is not supported.
  SoundSynthesis(std::string_view description, int sampleRate, int channels);
  // The notes point into the description held here.
  SoundSynthesis(const SoundSynthesis&) = delete;
  SoundSynthesis& operator=(const SoundSynthesis&) = delete;
  SoundSynthesis(SoundSynthesis&&) = default;
  SoundSynthesis& operator=(SoundSynthesis&&) = default;

  /// Frames the finished sound holds.
  std::size_t frames() const { return frameCount_; }
  /// Renders up to `notes` more of the sound's notes (a voice of its own counts as one); true
  /// once all are in.
  bool Render(std::size_t notes);
  /// The finished sound, normalised; call once, after Render has returned true.
  SynthesizedSound Finish();

 private:
  // One voice sounding once: a voice of the sound itself, or an instrument voice playing a note.
  struct Strike {
    const SynthVoice* voice = nullptr;
    double frequency = 0.0;  // 0: the voice's own pitch
    double start = 0.0;      // seconds
    double gate = 0.0;       // seconds
    std::uint32_t seed = 0;

    double End() const { return start + voice->envelope.End(gate); }
  };

  void CollectStrikes();
  std::size_t FrameCount() const;
  void MixStrike(const Strike& strike);
  void FadeOutEnd();

  SynthDescription description_;
  std::vector<Strike> strikes_;
  std::size_t frameCount_ = 0;
  std::size_t rendered_ = 0;
  bool cut_ = false;
  SynthesizedSound sound_;
};

}  // namespace engine
