#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The shape of a voice's oscillator.
enum class SynthWave { kSine, kSquare, kSaw, kTriangle, kNoise };

/// A value that glides exponentially from `from` to `to` over `seconds`, then stays at `to`.
struct SynthGlide {
  /// The value at the start.
  double from = 440.0;
  /// The value once the glide is over.
  double to = 440.0;
  /// How long the glide takes; zero means no glide.
  double seconds = 0.0;

  /// The value `t` seconds after the start.
  double At(double t) const;
};

/// Attack, decay, sustain and release: the loudness of a voice over time, from 0 to 1.
struct SynthEnvelope {
  /// Seconds to rise from silence to full level.
  double attack = 0.002;
  /// Seconds to fall from full level to the sustain level.
  double decay = 0.1;
  /// The level held while the gate stays open, from 0 to 1.
  double sustain = 0.0;
  /// Seconds to fall to silence once the gate closes.
  double release = 0.05;

  /// The level `t` seconds after the start, with the gate open for `gate` seconds.
  double Level(double t, double gate) const;
  /// Seconds from the start until the voice is silent, with the gate open for `gate` seconds.
  double End(double gate) const;
  /// Seconds the attack and decay take together, as played (never shorter than a click).
  double AttackDecay() const;
};

/// One oscillator with its envelope, filters and level: the building block of every sound.
struct SynthVoice {
  /// The oscillator shape.
  SynthWave wave = SynthWave::kSine;
  /// The pitch in Hz; a played note replaces `from` and keeps the glide's ratio.
  SynthGlide pitch;
  /// The share of each period a square wave spends high, between 0 and 1.
  double duty = 0.5;
  /// A fine pitch offset in cents.
  double detuneCents = 0.0;
  /// A pitch offset in semitones, to layer octaves or fifths over a note.
  double transpose = 0.0;
  /// Vibrato speed in Hz; zero turns vibrato off.
  double vibratoRate = 0.0;
  /// Vibrato depth in cents.
  double vibratoCents = 0.0;
  /// The loudness over time.
  SynthEnvelope envelope;
  /// Seconds the gate stays open for a voice of the sound itself; unset means attack + decay.
  std::optional<double> hold;
  /// Seconds of delay before the voice starts.
  double start = 0.0;
  /// The voice's level before the sound is normalised.
  double gain = 1.0;
  /// Stereo position from -1 (left) to 1 (right).
  double pan = 0.0;
  /// The low-pass cutoff in Hz over time, if any.
  std::optional<SynthGlide> lowpass;
  /// The high-pass cutoff in Hz over time, if any.
  std::optional<SynthGlide> highpass;
  /// The filters' resonance (Q); 0.707 is flat.
  double resonance = 0.7071;
  /// A sample-and-hold rate in Hz for a lo-fi grit; zero turns it off.
  double crush = 0.0;
};

/// A named set of voices that tracks play notes on.
struct SynthInstrument {
  /// The name tracks refer to.
  std::string name;
  /// The layered voices, all sounding each note.
  std::vector<SynthVoice> voices;
};

/// One note, chord or hit in a track.
struct SynthNote {
  /// Where it starts, in beats from the start of the track.
  double beat = 0.0;
  /// How long the gate stays open, in beats.
  double beats = 1.0;
  /// The pitches in Hz; 0 plays the voice at its own pitch (a drum hit).
  std::vector<double> pitches;
};

/// A sequence of notes played on one instrument.
struct SynthTrack {
  /// The index of the instrument in SynthDescription::instruments.
  std::size_t instrument = 0;
  /// The notes in order.
  std::vector<SynthNote> notes;
  /// The track's length in beats, rests included.
  double beats = 0.0;
};

/// Everything a sound description says, ready to render.
struct SynthDescription {
  /// Description files read at most: the longest, a tune, takes a few KB.
  static constexpr std::size_t kMostFileBytes = 1 << 20;
  /// Beats per minute for the tracks.
  double tempo = 120.0;
  /// Whether the sound repeats; its end then runs into its start.
  bool loop = false;
  /// The length in seconds, if set; otherwise it follows from the content.
  std::optional<double> length;
  /// The peak level the sound is normalised to.
  double peak = 0.8;
  /// The seed of the noise generators.
  std::uint32_t seed = 1;
  /// Voices played once, at their own pitch.
  std::vector<SynthVoice> voices;
  /// Instruments the tracks play.
  std::vector<SynthInstrument> instruments;
  /// Note sequences, all starting together.
  std::vector<SynthTrack> tracks;
};

/// Reads a sound description; throws std::runtime_error naming the line on bad input.
SynthDescription ParseSynthDescription(std::string_view text);

/// The frequency in Hz of a note name such as A4, C#3 or Bb2, or nothing if it isn't one.
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace engine
