#include "engine/audio/SynthRender.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace engine {

namespace {

// Pitch, cutoff and envelope change slowly next to the audio, so they are worked out once per
// block and the envelope is interpolated in between; that keeps rendering cheap.
constexpr int kBlock = 16;
constexpr int kSineTableSize = 4096;
// Keeps filters and oscillators clear of the Nyquist frequency, where they stop making sense.
constexpr double kHighestFraction = 0.45;

const std::array<float, kSineTableSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineTableSize + 1> values{};
    for (int i = 0; i <= kSineTableSize; ++i) {
      values[i] = static_cast<float>(std::sin(2.0 * std::numbers::pi * i / kSineTableSize));
    }
    return values;
  }();
  return table;
}

double Sine(double phase) {
  const double position = phase * kSineTableSize;
  const int index = std::min(static_cast<int>(position), kSineTableSize - 1);
  const double fraction = position - index;
  const auto& table = SineTable();
  return table[index] + (table[index + 1] - table[index]) * fraction;
}

// Smooths a step in the waveform over the samples next to it, which removes most aliasing of
// square and saw waves (polynomial band-limited step).
double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt;
    return t * t + t + t + 1.0;
  }
  return 0.0;
}

// The same for a corner (a step in slope), used on the triangle wave.
double PolyBlamp(double t, double dt) {
  if (t < dt) {
    t = t / dt - 1.0;
    return -t * t * t / 3.0;
  }
  if (t > 1.0 - dt) {
    t = (t - 1.0) / dt + 1.0;
    return t * t * t / 3.0;
  }
  return 0.0;
}

// Brings a phase in [0, 2) back into [0, 1).
double Wrap(double phase) {
  return phase >= 1.0 ? phase - 1.0 : phase;
}

class Oscillator {
 public:
  Oscillator(SynthWave wave, double duty, std::uint32_t seed)
      : wave_(wave), duty_(duty), noise_(seed == 0 ? 0x9e3779b9u : seed) {}

  /// Fills `out` with `count` samples, advancing by `dt` periods each.
  void Fill(double* out, std::size_t count, double dt) {
    switch (wave_) {
      case SynthWave::kSine:
        return FillWith(out, count, dt, [this](double) { return Sine(phase_); });
      case SynthWave::kSquare:
        return FillWith(out, count, dt, [this](double step) { return Square(step); });
      case SynthWave::kSaw:
        return FillWith(out, count, dt, [this](double step) { return Saw(step); });
      case SynthWave::kTriangle:
        return FillWith(out, count, dt, [this](double step) { return Triangle(step); });
      case SynthWave::kNoise:
        return FillWith(out, count, dt, [this](double) { return Noise(); });
    }
  }

 private:
  // One loop per wave keeps the choice of wave out of the per-sample work.
  template <typename Shape>
  void FillWith(double* out, std::size_t count, double dt, Shape shape) {
    for (std::size_t i = 0; i < count; ++i) {
      out[i] = shape(dt);
      phase_ = Wrap(phase_ + dt);
    }
  }

  double Saw(double dt) const { return 2.0 * phase_ - 1.0 - PolyBlep(phase_, dt); }

  // Offset so it averages zero whatever the duty: a lopsided pulse would otherwise carry DC.
  double Square(double dt) const {
    double value = phase_ < duty_ ? 1.0 : -1.0;
    value += PolyBlep(phase_, dt);
    value -= PolyBlep(Wrap(phase_ + 1.0 - duty_), dt);
    return value - (2.0 * duty_ - 1.0);
  }

  // Peaks at phase 0, bottoms out at phase 0.5.
  double Triangle(double dt) const {
    double value = 4.0 * std::abs(phase_ - 0.5) - 1.0;
    value -= 4.0 * dt * PolyBlamp(phase_, dt);
    value += 4.0 * dt * PolyBlamp(Wrap(phase_ + 0.5), dt);
    return value;
  }

  double Noise() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return static_cast<double>(noise_ >> 8) * (2.0 / 16777216.0) - 1.0;
  }

  SynthWave wave_;
  double duty_;
  double phase_ = 0.0;
  std::uint32_t noise_;
};

// A two-pole state-variable filter (trapezoidal), stable while its cutoff moves.
class Filter {
 public:
  enum class Mode { kLowpass, kHighpass };

  explicit Filter(Mode mode) : mode_(mode) {}

  /// Sets the cutoff in Hz and the resonance.
  void Tune(double cutoff, double q, int sampleRate) {
    const double limited = std::min(cutoff, kHighestFraction * sampleRate);
    const double g = std::tan(std::numbers::pi * limited / sampleRate);
    k_ = 1.0 / q;
    a1_ = 1.0 / (1.0 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  /// Filters `count` samples in place.
  void Process(double* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      const double input = samples[i];
      const double v3 = input - ic2_;
      const double v1 = a1_ * ic1_ + a2_ * v3;
      const double v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
      ic1_ = 2.0 * v1 - ic1_;
      ic2_ = 2.0 * v2 - ic2_;
      samples[i] = mode_ == Mode::kLowpass ? v2 : input - k_ * v1 - v2;
    }
  }

 private:
  Mode mode_;
  double k_ = 1.0, a1_ = 1.0, a2_ = 0.0, a3_ = 0.0;
  double ic1_ = 0.0, ic2_ = 0.0;
};

// Holds each sample for a while, like a lower sample rate: grit for crashes and chip sounds.
class Crusher {
 public:
  Crusher(double rate, int sampleRate) : step_(rate / sampleRate) {}

  /// Replaces `count` samples in place with held ones, refreshed at the crush rate.
  void Process(double* samples, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
      phase_ += step_;
      if (phase_ >= 1.0) {
        phase_ -= std::floor(phase_);
        held_ = samples[i];
      }
      samples[i] = held_;
    }
  }

 private:
  double step_;
  double phase_ = 1.0;  // take the very first sample
  double held_ = 0.0;
};

class VoiceRenderer {
 public:
  VoiceRenderer(const SynthVoice& voice, double frequency, double gate, int sampleRate,
                std::uint32_t seed)
      : voice_(voice),
        gate_(gate),
        sampleRate_(sampleRate),
        oscillator_(voice.wave, voice.duty, seed),
        lowpass_(Filter::Mode::kLowpass),
        highpass_(Filter::Mode::kHighpass),
        crusher_(voice.crush, sampleRate) {
    const double base = frequency > 0.0 ? frequency : voice.pitch.from;
    const double offset = voice.transpose + voice.detuneCents / 100.0;
    pitch_ = voice.pitch;
    pitch_.to *= base / pitch_.from * std::exp2(offset / 12.0);
    pitch_.from = base * std::exp2(offset / 12.0);
  }

  /// Fills `out` with the whole voice.
  void Render(std::vector<float>& out) {
    for (std::size_t begin = 0; begin < out.size(); begin += kBlock) {
      const std::size_t end = std::min(out.size(), begin + kBlock);
      RenderBlock(out, begin, end);
    }
  }

 private:
  double Seconds(std::size_t sample) const { return static_cast<double>(sample) / sampleRate_; }

  double Frequency(double t) const {
    double frequency = pitch_.At(t);
    if (voice_.vibratoRate > 0.0 && voice_.vibratoCents > 0.0) {
      const double cycles = voice_.vibratoRate * t;
      const double swing = Sine(cycles - std::floor(cycles));
      frequency *= std::exp2(voice_.vibratoCents * swing / 1200.0);
    }
    return std::min(frequency, kHighestFraction * sampleRate_);
  }

  void TuneFilters(double t) {
    if (voice_.lowpass) lowpass_.Tune(voice_.lowpass->At(t), voice_.resonance, sampleRate_);
    if (voice_.highpass) highpass_.Tune(voice_.highpass->At(t), voice_.resonance, sampleRate_);
  }

  void RenderBlock(std::vector<float>& out, std::size_t begin, std::size_t end) {
    const double t = Seconds(begin);
    const std::size_t count = end - begin;
    std::array<double, kBlock> block;
    oscillator_.Fill(block.data(), count, Frequency(t) / sampleRate_);
    if (voice_.crush > 0.0) crusher_.Process(block.data(), count);
    TuneFilters(t);
    if (voice_.lowpass) lowpass_.Process(block.data(), count);
    if (voice_.highpass) highpass_.Process(block.data(), count);

    const double levelStart = voice_.envelope.Level(t, gate_) * voice_.gain;
    const double levelEnd = voice_.envelope.Level(Seconds(end), gate_) * voice_.gain;
    const double levelStep = (levelEnd - levelStart) / static_cast<double>(count);
    for (std::size_t i = 0; i < count; ++i) {
      out[begin + i] =
          static_cast<float>(block[i] * (levelStart + levelStep * static_cast<double>(i)));
    }
  }

  const SynthVoice& voice_;
  double gate_;
  int sampleRate_;
  SynthGlide pitch_;
  Oscillator oscillator_;
  Filter lowpass_;
  Filter highpass_;
  Crusher crusher_;
};

}  // namespace

std::size_t FramesFor(double seconds, int sampleRate) {
  // A hair of rounding error in the seconds must not add a whole frame.
  return static_cast<std::size_t>(std::ceil(seconds * sampleRate - 1e-6));
}

std::vector<float> RenderVoice(const SynthVoice& voice, double frequency, double gate,
                               int sampleRate, std::uint32_t seed) {
  std::vector<float> out(FramesFor(voice.envelope.End(gate), sampleRate));
  VoiceRenderer(voice, frequency, gate, sampleRate, seed).Render(out);
  return out;
}

}  // namespace engine
