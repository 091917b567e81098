/*
 * Checks the text format behind the synthesiser, from its error messages to the parsed data,
 * without rendering any audio. A table of faulty texts pins the reported line and wording, and
 * later tests parse valid texts and inspect the resulting voices, instruments and tracks. Note
 * names are checked against known frequencies. The envelope tests then evaluate levels directly at
 * given times, with the gate marking the moment a note is let go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/audio/SynthDescription.h"

namespace engine {
namespace {

// `line` counts from 1 and is where the error must be reported. `fragment` need only occur
// somewhere in the message, so the rest of the wording can change freely.
struct BadDescription {
  const char* text;
  int line;
  const char* fragment;
};

class SynthDescriptionErrorTest : public testing::TestWithParam<BadDescription> {};

TEST_P(SynthDescriptionErrorTest, NamesTheLineAndTheProblem) {
  const BadDescription& bad = GetParam();
  try {
    ParseSynthDescription(bad.text);
    // Reached only if the parser raised nothing. FAIL records the failure and returns, so the
    // handler below isn't involved.
    FAIL() << "accepted: " << bad.text;
  } catch (const std::runtime_error& error) {
    const std::string message = error.what();
    EXPECT_EQ(message.rfind("line " + std::to_string(bad.line) + ": ", 0), 0u) << message;
    EXPECT_NE(message.find(bad.fragment), std::string::npos) << message;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, SynthDescriptionErrorTest,
    testing::Values(
        BadDescription{"frobnicate 3\n", 1, "unknown keyword 'frobnicate'"},
        BadDescription{"wave sine\n", 1, "must follow a voice or instrument"},
        BadDescription{"voice\n  wave sqare\n", 2, "unknown wave 'sqare'"},
        BadDescription{"voice\n\n  env 0.1 0.1 0.5\n", 3, "env ATTACK DECAY SUSTAIN RELEASE"},
        BadDescription{"voice\n  env 0.01 0.1 1.5 0.1\n", 2, "sustain 1.5 is outside 0 to 1"},
        BadDescription{"voice\n  pitch 440 to 220 0.1\n", 2, "expected '->'"},
        BadDescription{"voice\n  pitch 440 -> 220\n", 2, "wrong number of values"},
        BadDescription{"voice\n  pitch H4\n", 2, "'H4' is not a number"},
        BadDescription{"voice\n  gain loud\n", 2, "'loud' is not a number"},
        BadDescription{"voice # comment\n  wave sine # comment\n  wavy\n", 3, "unknown keyword"},
        BadDescription{"tempo 1000\nvoice\n", 1, "tempo 1000 is outside"},
        BadDescription{"peak 0\nvoice\n", 1, "peak 0 is outside"},
        BadDescription{"instrument a\n  hold 1\n", 2, "'hold' is for voices"},
        BadDescription{"instrument a\ninstrument a\n", 2, "instrument 'a' defined twice"},
        BadDescription{"instrument a\ntrack b\n  C4\n", 2, "unknown instrument 'b'"},
        BadDescription{"instrument a\ntrack a\n  C4 Q4\n", 3, "'Q4' is not a note"},
        BadDescription{"instrument a\ntrack a\n  C4+\n", 3, "'' is not a note"},
        BadDescription{"instrument a\ntrack a\n  C4:0\n", 3, "bad length in 'C4:0'"},
        BadDescription{"instrument a\ntrack a\n  C4:1/0\n", 3, "bad length"},
        BadDescription{"instrument a\ntrack a\n  @missing\n", 3, "unknown pattern 'missing'"},
        BadDescription{"instrument a\npattern p\n  C4\ntrack a\n  @p*1.5\n", 5, "whole number"},
        BadDescription{"pattern p\n  C4\npattern p\n  D4\n", 3, "pattern 'p' defined twice"},
        BadDescription{"pattern p\n\nvoice\n", 1, "the pattern has no notes"},
        BadDescription{"instrument a\ntrack a\n\ninstrument b\n", 2, "the track has no notes"},
        BadDescription{"instrument a\ntrack a\n", 2, "the track has no notes"},
        BadDescription{"tempo 20\ninstrument a\npattern p\n  C4:64\ntrack a\n  @p*4\n", 6,
                       "the tracks last too long"},
        BadDescription{"", 1, "nothing to play"},
        BadDescription{"# only a comment\n", 1, "nothing to play"}));

TEST(SynthDescriptionTest, ReadsSettingsVoicesAndInstruments) {
  // The raw string opens with a line break, so the parser also meets an empty first line here.
  const SynthDescription description = ParseSynthDescription(R"(
tempo 96
loop
peak 0.5
seed 7
voice thump
  wave square
  pitch 150 -> 50 0.1
  env 0.01 0.2 0.5 0.3
  hold 0.4
  at 0.05
  duty 0.25
  lowpass 2000 -> 500 0.3
  resonance 2
instrument lead
  wave saw
  voice
  wave triangle
  transpose 12
track lead
  C4
)");
  EXPECT_DOUBLE_EQ(description.tempo, 96.0);
  EXPECT_TRUE(description.loop);
  EXPECT_DOUBLE_EQ(description.peak, 0.5);
  EXPECT_EQ(description.seed, 7u);

  ASSERT_EQ(description.voices.size(), 1u);
  const SynthVoice& voice = description.voices[0];
  EXPECT_EQ(voice.wave, SynthWave::kSquare);
  EXPECT_DOUBLE_EQ(voice.pitch.from, 150.0);
  EXPECT_DOUBLE_EQ(voice.pitch.to, 50.0);
  EXPECT_DOUBLE_EQ(voice.pitch.seconds, 0.1);
  EXPECT_DOUBLE_EQ(voice.envelope.sustain, 0.5);
  // An unset hold turns into -1 and fails the comparison, so the optional isn't read while empty.
  EXPECT_DOUBLE_EQ(voice.hold.value_or(-1.0), 0.4);
  EXPECT_DOUBLE_EQ(voice.start, 0.05);
  EXPECT_DOUBLE_EQ(voice.duty, 0.25);
  // Has to stop the test when the filter is missing, because the next line dereferences it.
  ASSERT_TRUE(voice.lowpass.has_value());
  EXPECT_DOUBLE_EQ(voice.lowpass->to, 500.0);
  EXPECT_DOUBLE_EQ(voice.resonance, 2.0);

  // Properties before the first `voice` line belong to the instrument's first voice.
  ASSERT_EQ(description.instruments.size(), 1u);
  const SynthInstrument& lead = description.instruments[0];
  // The instrument has its first voice from the start, so the single `voice` line after `wave saw`
  // opens the second.
  ASSERT_EQ(lead.voices.size(), 2u);
  EXPECT_EQ(lead.voices[0].wave, SynthWave::kSaw);
  EXPECT_EQ(lead.voices[1].wave, SynthWave::kTriangle);
  EXPECT_DOUBLE_EQ(lead.voices[1].transpose, 12.0);
}

TEST(SynthDescriptionTest, FirstVoiceLineOfAnInstrumentIsItsFirstVoice) {
  const SynthDescription description = ParseSynthDescription(
      "instrument drum\n  voice\n  wave noise\n  voice\n  wave sine\ntrack drum\n  x\n");
  // The leading `voice` line claims the voice the instrument already has. Counting it as a new one
  // would give three voices, the first of them left at its defaults.
  ASSERT_EQ(description.instruments[0].voices.size(), 2u);
  EXPECT_EQ(description.instruments[0].voices[0].wave, SynthWave::kNoise);
}

TEST(SynthDescriptionTest, ExpandsPatternsWithTranspositionRepeatsAndStickyLengths) {
  // E4 takes over the half beat from C4, so the riff lasts 0.5 + 0.5 + 1 = 2 beats. The +12 lifts
  // it by an octave and *2 plays it twice; the final x inherits 2 beats from the chord before it.
  const SynthDescription description = ParseSynthDescription(R"(
instrument keys
pattern riff
  C4:1/2 E4 r:1
track keys
  @riff+12*2 G4+B4:2 x
)");
  ASSERT_EQ(description.tracks.size(), 1u);
  const SynthTrack& track = description.tracks[0];
  EXPECT_DOUBLE_EQ(track.beats, 8.0);  // 2 x 2 beats of riff, a 2-beat chord, a 2-beat hit
  // Rests move time forward but leave no note: two riffs of two notes, one chord and one hit make
  // six.
  ASSERT_EQ(track.notes.size(), 6u);

  const double c5 = *NoteFrequency("C5");
  const double e5 = *NoteFrequency("E5");
  // The second riff starts at beat 2, not 1, because the rest at the end of the first still takes
  // its beat.
  const struct {
    double beat, beats, pitch;
  } expected[] = {{0.0, 0.5, c5}, {0.5, 0.5, e5}, {2.0, 0.5, c5}, {2.5, 0.5, e5}};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_DOUBLE_EQ(track.notes[i].beat, expected[i].beat) << i;
    EXPECT_DOUBLE_EQ(track.notes[i].beats, expected[i].beats) << i;
    ASSERT_EQ(track.notes[i].pitches.size(), 1u);
    EXPECT_NEAR(track.notes[i].pitches[0], expected[i].pitch, 1e-9) << i;
  }
  // The chord is one note with two pitches, starting after 4 beats of riff.
  EXPECT_DOUBLE_EQ(track.notes[4].beat, 4.0);
  EXPECT_EQ(track.notes[4].pitches.size(), 2u);
  EXPECT_DOUBLE_EQ(track.notes[5].beats, 2.0);
  EXPECT_EQ(track.notes[5].pitches, std::vector<double>{0.0});  // a hit at the voice's own pitch
}

TEST(SynthDescriptionTest, SharpsAreNotComments) {
  const SynthDescription description =
      ParseSynthDescription("instrument a\ntrack a\n  F#4 C#5:2  # a comment\n");
  // If the # in F#4 opened a comment, the rest of the line would vanish. Both notes survive, and
  // their lengths of 1 (the default) and 2 beats add up to 3.
  ASSERT_EQ(description.tracks[0].notes.size(), 2u);
  EXPECT_NEAR(description.tracks[0].notes[0].pitches[0], 369.994, 1e-3);
  EXPECT_DOUBLE_EQ(description.tracks[0].beats, 3.0);
}

TEST(SynthDescriptionTest, NoteFrequencies) {
  // Equal temperament around A4 = 440 Hz: twelve semitones double the frequency, so A0, four
  // octaves down, is 440 / 16 = 27.5. The octave may be negative, as in C-1.
  const struct {
    const char* name;
    double hz;
  } notes[] = {{"A4", 440.0},     {"A0", 27.5},      {"C4", 261.6256}, {"C#5", 554.3653},
               {"Bb3", 233.0819}, {"E6", 1318.5102}, {"C-1", 8.1758}};
  for (const auto& note : notes) {
    ASSERT_TRUE(NoteFrequency(note.name).has_value()) << note.name;
    EXPECT_NEAR(*NoteFrequency(note.name), note.hz, 1e-3) << note.name;
  }
  // A name needs a capital letter and an octave, with nothing after it. Track symbols such as x
  // and r aren't notes either, and C10 is rejected as well.
  for (const char* bad : {"", "A", "H4", "c4", "C#", "C10", "C4x", "x", "r"}) {
    EXPECT_FALSE(NoteFrequency(bad).has_value()) << bad;
  }
}

TEST(SynthEnvelopeTest, RisesDecaysHoldsAndReleasesToSilence) {
  // The values are attack, decay, sustain and release, so the level peaks at 0.01 s and settles at
  // 0.5 from 0.11 s until the gate at 0.5 s.
  const SynthEnvelope envelope{0.01, 0.1, 0.5, 0.2};
  const double gate = 0.5;
  EXPECT_DOUBLE_EQ(envelope.Level(0.0, gate), 0.0);
  // Halfway through the attack, 0.005 of 0.01 s, the linear rise has reached half.
  EXPECT_NEAR(envelope.Level(0.005, gate), 0.5, 1e-9);
  EXPECT_NEAR(envelope.Level(0.01, gate), 1.0, 1e-9);
  EXPECT_NEAR(envelope.Level(0.3, gate), 0.5, 1e-9);
  EXPECT_NEAR(envelope.Level(gate, gate), 0.5, 1e-9);
  EXPECT_NEAR(envelope.Level(gate + 0.2, gate), 0.0, 1e-9);
  // The end is the gate plus the release: 0.5 + 0.2.
  EXPECT_NEAR(envelope.End(gate), 0.7, 1e-12);

  double previous = envelope.Level(gate, gate);
  for (double t = gate; t <= gate + 0.2; t += 0.001) {
    const double level = envelope.Level(t, gate);
    // The release may only fall; the tiny margin allows for rounding.
    EXPECT_LE(level, previous + 1e-12) << t;
    previous = level;
  }
}

TEST(SynthEnvelopeTest, EndsWithTheDecayWhenThereIsNoSustain) {
  const SynthEnvelope pluck{0.002, 0.2, 0.0, 0.1};
  // With zero sustain the sound is over after attack plus decay, 0.002 + 0.2, however long the
  // note is held.
  EXPECT_NEAR(pluck.End(2.0), 0.202, 1e-12);
  // Here the gate closes during the decay, so the release decides the end: 0.1 + 0.1 = 0.2.
  EXPECT_NEAR(pluck.End(0.1), 0.2, 1e-12);  // cut short: released from where it was
  EXPECT_GT(pluck.Level(0.1, 0.1), 0.0);
}

TEST(SynthEnvelopeTest, ZeroLengthStagesStillRampSoNothingClicks) {
  // Zero attack and release are stretched to short ramps. The checks bracket them: below half
  // level 0.2 ms in, still sounding 1 ms after the gate, and exactly silent 10 ms after it.
  const SynthEnvelope abrupt{0.0, 0.0, 1.0, 0.0};
  EXPECT_LT(abrupt.Level(0.0002, 1.0), 0.5);       // still rising a fraction of a ms in
  EXPECT_GT(abrupt.Level(1.0 + 0.001, 1.0), 0.1);  // still audible just after the gate
  EXPECT_DOUBLE_EQ(abrupt.Level(1.0 + 0.01, 1.0), 0.0);
}

}  // namespace
}  // namespace engine
