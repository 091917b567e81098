/*
 * Reads the text form of a sound into a SynthDescription, and works out the envelope levels,
 * glides and note frequencies it implies. The parser takes one line at a time: settings apply to
 * the whole sound, headers open a section, and other lines are voice properties or notes for the
 * open section. Notes gather in a running sequence that is stored when the next header or the end
 * of the text closes it. Names must be defined above the line that uses them, and the first error
 * stops the parse with its line number.
 */
#include "engine/audio/SynthDescription.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <stdexcept>

#include "engine/core/NumberText.h"
#include "engine/core/QuotedText.h"

namespace engine {

namespace {

// Envelope stages never get shorter than this, so no note starts or stops with a click.
constexpr double kMinAttack = 0.001;
constexpr double kMinDecay = 0.001;
constexpr double kMinRelease = 0.005;
// How sharply decay and release fall: exponential-like, yet exactly silent at the end.
constexpr double kFallCurve = 5.0;
// Guards against a runaway pattern repeat turning a typo into gigabytes of notes.
constexpr std::size_t kMaxNotes = 100000;
// Sounds are clips and loops, never whole albums.
constexpr double kMaxSeconds = 600.0;

double Fall(double x) {
  static const double tail = std::exp(-kFallCurve);
  if (x >= 1.0) return 0.0;
  return (std::exp(-kFallCurve * x) - tail) / (1.0 - tail);
}

using Words = std::vector<std::string_view>;

// The words are views into the text, not copies, so the text must outlive them. Carriage returns
// count as blanks, which lets files with Windows line ends parse the same.
Words SplitWords(std::string_view line) {
  Words words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    std::size_t end = i;
    while (end < line.size() && line[end] != ' ' && line[end] != '\t' && line[end] != '\r') ++end;
    if (end > i) words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// A comment starts with a '#' at the start of a word, so sharps such as F#4 are left alone.
std::string_view StripComment(std::string_view line) {
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) {
      return line.substr(0, i);
    }
  }
  return line;
}

std::optional<double> ToNumber(std::string_view word) {
  double value = 0.0;
  // Lets a transposition such as the +5 in @riff+5 read as 5.
  if (!word.empty() && word.front() == '+') word.remove_prefix(1);
  if (!ReadDecimal(word, value) || !std::isfinite(value)) return std::nullopt;
  return value;
}

// Beats may be written as fractions, which read better than decimals for triplets and the like.
std::optional<double> ToBeats(std::string_view word) {
  const std::size_t slash = word.find('/');
  if (slash == std::string_view::npos) return ToNumber(word);
  const auto top = ToNumber(word.substr(0, slash));
  const auto bottom = ToNumber(word.substr(slash + 1));
  // A zero divisor is refused here, before it could give an infinite or undefined length.
  if (!top || !bottom || *bottom == 0.0) return std::nullopt;
  return *top / *bottom;
}

std::string Format(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// Keeping '+', '-' and '*' out of names is what lets ReadPatternReference find where a pattern's
// name stops.
bool IsName(std::string_view word) {
  if (word.empty() || !std::isalpha(static_cast<unsigned char>(word.front()))) return false;
  return std::all_of(word.begin(), word.end(), [](char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
  });
}

// Notes of a pattern or a track as they are read, with the length that later notes inherit.
struct Sequence {
  std::vector<SynthNote> notes;
  // Both the length so far and the beat where the next note goes. Rests move it too, so 0 means
  // that nothing has been read.
  double beats = 0.0;
  double lastLength = 1.0;
};

// A finished pattern. Its notes count beats from the pattern's own start, and its length includes
// any rests at the end.
struct Pattern {
  std::vector<SynthNote> notes;
  double beats = 0.0;
};

// Holds the state of one parse. section_ decides where a property or note line goes, and the back
// of the matching list in result_ is the item being filled.
class Parser {
 public:
  SynthDescription Parse(std::string_view text);

 private:
  enum class Section { kTop, kVoice, kInstrument, kPattern, kTrack };
  using Handler = void (Parser::*)(const Words&);

  [[noreturn]] void Fail(const std::string& message) const { FailAt(line_, message); }
  [[noreturn]] void FailAt(int line, const std::string& message) const;
  void ParseLine(const Words& words);
  bool ParseSetting(const Words& words);
  bool ParseHeader(const Words& words);
  bool ParseVoiceProperty(const Words& words);
  void FinishSequence();
  void Finish();

  void StartVoice(const Words& words);
  void StartInstrument(const Words& words);
  void StartPattern(const Words& words);
  void StartTrack(const Words& words);

  SynthVoice& CurrentVoice();
  void SetWave(const Words& words);
  void SetPitch(const Words& words);
  void SetEnvelope(const Words& words);
  void SetHold(const Words& words);
  void SetStart(const Words& words);
  void SetGain(const Words& words);
  void SetPan(const Words& words);
  void SetDuty(const Words& words);
  void SetDetune(const Words& words);
  void SetTranspose(const Words& words);
  void SetVibrato(const Words& words);
  void SetLowpass(const Words& words);
  void SetHighpass(const Words& words);
  void SetResonance(const Words& words);
  void SetCrush(const Words& words);

  void ReadNotes(const Words& words);
  void ReadNoteToken(std::string_view token);
  void ReadPatternReference(std::string_view token);
  void AddNote(SynthNote note);
  double ReadPitch(std::string_view word) const;
  SynthGlide ReadGlide(const Words& words, std::string_view usage) const;

  void ExpectCount(const Words& words, std::size_t low, std::size_t high,
                   std::string_view usage) const;
  double Number(std::string_view word, double low, double high, std::string_view what) const;

  SynthDescription result_;
  // The transparent comparison allows lookup by string_view without building a string.
  std::map<std::string, Pattern, std::less<>> patterns_;
  Section section_ = Section::kTop;
  bool implicitVoice_ = false;  // the instrument's first voice, made before any `voice` line
  std::string patternName_;
  // Filled while a pattern or track is open; FinishSequence stores and clears it.
  Sequence sequence_;
  int line_ = 0;
  int sectionLine_ = 0;  // where the current voice, instrument, pattern or track began
};

SynthDescription Parser::Parse(std::string_view text) {
  std::size_t begin = 0;
  while (begin < text.size()) {
    const std::size_t end = std::min(text.find('\n', begin), text.size());
    ++line_;
    const Words words = SplitWords(StripComment(text.substr(begin, end - begin)));
    if (!words.empty()) ParseLine(words);
    // A last line without a newline has its end at the text's size, so this steps past it and ends
    // the loop.
    begin = end + 1;
  }
  // The last pattern or track has no header after it to close it.
  FinishSequence();
  Finish();
  return std::move(result_);
}

void Parser::FailAt(int line, const std::string& message) const {
  throw std::runtime_error("line " + std::to_string(line) + ": " + message);
}

void Parser::ParseLine(const Words& words) {
  // Keywords are tried before notes, so a line in a track that begins with one is not read as
  // notes. A setting such as tempo may stand in the middle of a track without closing it.
  if (ParseSetting(words) || ParseHeader(words) || ParseVoiceProperty(words)) return;
  if (section_ == Section::kPattern || section_ == Section::kTrack) {
    ReadNotes(words);
    return;
  }
  Fail("unknown keyword " + engine::QuotedText(words[0]));
}

bool Parser::ParseSetting(const Words& words) {
  const std::string_view key = words[0];
  if (key == "tempo") {
    ExpectCount(words, 2, 2, "tempo BEATS_PER_MINUTE");
    // Notes are kept in beats, so the last tempo line sets the speed of the whole sound, including
    // notes above it.
    result_.tempo = Number(words[1], 20.0, 400.0, "tempo");
  } else if (key == "loop") {
    ExpectCount(words, 1, 1, "loop");
    result_.loop = true;
  } else if (key == "length") {
    ExpectCount(words, 2, 2, "length SECONDS");
    result_.length = Number(words[1], 0.001, kMaxSeconds, "length");
  } else if (key == "peak") {
    ExpectCount(words, 2, 2, "peak LEVEL");
    result_.peak = Number(words[1], 0.01, 1.0, "peak");
  } else if (key == "seed") {
    ExpectCount(words, 2, 2, "seed NUMBER");
    // The limits are those of a 32-bit unsigned integer, which keeps the cast defined; a fraction
    // is dropped.
    result_.seed = static_cast<std::uint32_t>(Number(words[1], 0.0, 4294967295.0, "seed"));
  } else {
    return false;
  }
  return true;
}

bool Parser::ParseHeader(const Words& words) {
  static const std::map<std::string_view, Handler> kHeaders = {
      {"voice", &Parser::StartVoice},
      {"instrument", &Parser::StartInstrument},
      {"pattern", &Parser::StartPattern},
      {"track", &Parser::StartTrack},
  };
  const auto found = kHeaders.find(words[0]);
  if (found == kHeaders.end()) return false;
  // Must run before the handler, which changes section_ and may replace patternName_ or add a
  // track. Otherwise the finished notes would land under the new header.
  FinishSequence();
  sectionLine_ = line_;
  (this->*found->second)(words);
  return true;
}

bool Parser::ParseVoiceProperty(const Words& words) {
  static const std::map<std::string_view, Handler> kProperties = {
      {"wave", &Parser::SetWave},         {"pitch", &Parser::SetPitch},
      {"env", &Parser::SetEnvelope},      {"hold", &Parser::SetHold},
      {"at", &Parser::SetStart},          {"gain", &Parser::SetGain},
      {"pan", &Parser::SetPan},           {"duty", &Parser::SetDuty},
      {"detune", &Parser::SetDetune},     {"transpose", &Parser::SetTranspose},
      {"vibrato", &Parser::SetVibrato},   {"lowpass", &Parser::SetLowpass},
      {"highpass", &Parser::SetHighpass}, {"resonance", &Parser::SetResonance},
      {"crush", &Parser::SetCrush},
  };
  const auto found = kProperties.find(words[0]);
  if (found == kProperties.end()) return false;
  // CurrentVoice takes the back of a list without checking it. In these two sections that list has
  // at least one voice.
  if (section_ != Section::kVoice && section_ != Section::kInstrument) {
    Fail(engine::QuotedText(words[0]) + " must follow a voice or instrument line");
  }
  (this->*found->second)(words);
  return true;
}

void Parser::FinishSequence() {
  if (section_ == Section::kPattern) {
    // Reported at the header's line, since line_ has moved on by now. A pattern made of rests
    // alone passes.
    if (sequence_.beats == 0.0) FailAt(sectionLine_, "the pattern has no notes");
    // Storing the pattern only once it is closed means it cannot refer to itself: its name is
    // still unknown while its notes are read.
    patterns_[patternName_] = Pattern{std::move(sequence_.notes), sequence_.beats};
  } else if (section_ == Section::kTrack) {
    if (sequence_.beats == 0.0) FailAt(sectionLine_, "the track has no notes");
    result_.tracks.back().notes = std::move(sequence_.notes);
    result_.tracks.back().beats = sequence_.beats;
  }
  // The next sequence starts at beat 0 with a note length of one beat, inheriting nothing from
  // this one.
  sequence_ = Sequence{};
}

void Parser::Finish() {
  line_ = std::max(line_, 1);
  if (result_.voices.empty() && result_.tracks.empty()) {
    Fail("nothing to play: add a voice or a track");
  }
  for (const SynthTrack& track : result_.tracks) {
    // Checked at the end because a later tempo line changes the duration. At tempo 60, 600 beats
    // pass and 601 fail.
    if (track.beats * 60.0 / result_.tempo > kMaxSeconds) Fail("the tracks last too long");
  }
}

// Inside an instrument the line adds a layer to that instrument; after a pattern or track it
// begins a voice of the sound itself again. The optional name is accepted but not kept.
void Parser::StartVoice(const Words& words) {
  ExpectCount(words, 1, 2, "voice [NAME]");
  if (section_ == Section::kInstrument) {
    if (implicitVoice_) {
      implicitVoice_ = false;  // the first `voice` line takes over the instrument's first voice
    } else {
      result_.instruments.back().voices.emplace_back();
    }
    return;
  }
  section_ = Section::kVoice;
  result_.voices.emplace_back();
}

void Parser::StartInstrument(const Words& words) {
  ExpectCount(words, 2, 2, "instrument NAME");
  if (!IsName(words[1])) Fail(engine::QuotedText(words[1]) + " is not a valid instrument name");
  for (const SynthInstrument& instrument : result_.instruments) {
    if (instrument.name == words[1])
      Fail("instrument " + engine::QuotedText(instrument.name) + " defined twice");
  }
  // The instrument starts with one default voice, so properties may follow directly without a
  // `voice` line.
  result_.instruments.push_back(SynthInstrument{std::string(words[1]), {SynthVoice{}}});
  section_ = Section::kInstrument;
  implicitVoice_ = true;
}

void Parser::StartPattern(const Words& words) {
  ExpectCount(words, 2, 2, "pattern NAME");
  if (!IsName(words[1])) Fail(engine::QuotedText(words[1]) + " is not a valid pattern name");
  // The previous pattern was stored just before this call, so repeating its name in the very next
  // header is caught too.
  if (patterns_.count(words[1]) != 0)
    Fail("pattern " + engine::QuotedText(words[1]) + " defined twice");
  patternName_ = std::string(words[1]);
  section_ = Section::kPattern;
}

void Parser::StartTrack(const Words& words) {
  ExpectCount(words, 2, 2, "track INSTRUMENT");
  const auto& instruments = result_.instruments;
  const auto found = std::find_if(instruments.begin(), instruments.end(),
                                  [&](const SynthInstrument& i) { return i.name == words[1]; });
  if (found == instruments.end()) Fail("unknown instrument " + engine::QuotedText(words[1]));
  SynthTrack track;
  // An index stays right when later instruments make the list grow and move; a pointer would not.
  track.instrument = static_cast<std::size_t>(found - instruments.begin());
  result_.tracks.push_back(std::move(track));
  section_ = Section::kTrack;
}

SynthVoice& Parser::CurrentVoice() {
  if (section_ == Section::kInstrument) {
    // Setting a property claims the instrument's first voice, so a `voice` line after it adds a
    // second one instead of taking over the first.
    implicitVoice_ = false;
    return result_.instruments.back().voices.back();
  }
  return result_.voices.back();
}

void Parser::SetWave(const Words& words) {
  static const std::map<std::string_view, SynthWave> kWaves = {
      {"sine", SynthWave::kSine},         {"square", SynthWave::kSquare}, {"saw", SynthWave::kSaw},
      {"triangle", SynthWave::kTriangle}, {"noise", SynthWave::kNoise},
  };
  ExpectCount(words, 2, 2, "wave sine|square|saw|triangle|noise");
  const auto found = kWaves.find(words[1]);
  if (found == kWaves.end()) Fail("unknown wave " + engine::QuotedText(words[1]));
  CurrentVoice().wave = found->second;
}

void Parser::SetPitch(const Words& words) {
  CurrentVoice().pitch = ReadGlide(words, "pitch HZ|NOTE [-> HZ|NOTE SECONDS]");
}

void Parser::SetEnvelope(const Words& words) {
  ExpectCount(words, 5, 5, "env ATTACK DECAY SUSTAIN RELEASE");
  SynthEnvelope& envelope = CurrentVoice().envelope;
  // Zero is accepted for the times; Level, End and AttackDecay raise them to the minimums when
  // they use them.
  envelope.attack = Number(words[1], 0.0, 60.0, "attack");
  envelope.decay = Number(words[2], 0.0, 60.0, "decay");
  envelope.sustain = Number(words[3], 0.0, 1.0, "sustain");
  envelope.release = Number(words[4], 0.0, 60.0, "release");
}

void Parser::SetHold(const Words& words) {
  ExpectCount(words, 2, 2, "hold SECONDS");
  if (section_ == Section::kInstrument) Fail("'hold' is for voices; a note holds for its length");
  CurrentVoice().hold = Number(words[1], 0.0, kMaxSeconds, "hold");
}

void Parser::SetStart(const Words& words) {
  ExpectCount(words, 2, 2, "at SECONDS");
  // For an instrument's voice this is added to the start of each note, so 0.02 makes that layer
  // sound 20 ms late.
  CurrentVoice().start = Number(words[1], 0.0, kMaxSeconds, "start");
}

void Parser::SetGain(const Words& words) {
  ExpectCount(words, 2, 2, "gain LEVEL");
  CurrentVoice().gain = Number(words[1], 0.0, 10.0, "gain");
}

void Parser::SetPan(const Words& words) {
  ExpectCount(words, 2, 2, "pan -1..1");
  CurrentVoice().pan = Number(words[1], -1.0, 1.0, "pan");
}

void Parser::SetDuty(const Words& words) {
  ExpectCount(words, 2, 2, "duty FRACTION");
  CurrentVoice().duty = Number(words[1], 0.01, 0.99, "duty");
}

void Parser::SetDetune(const Words& words) {
  ExpectCount(words, 2, 2, "detune CENTS");
  CurrentVoice().detuneCents = Number(words[1], -1200.0, 1200.0, "detune");
}

void Parser::SetTranspose(const Words& words) {
  ExpectCount(words, 2, 2, "transpose SEMITONES");
  CurrentVoice().transpose = Number(words[1], -48.0, 48.0, "transpose");
}

void Parser::SetVibrato(const Words& words) {
  ExpectCount(words, 3, 3, "vibrato RATE_HZ CENTS");
  CurrentVoice().vibratoRate = Number(words[1], 0.0, 50.0, "vibrato rate");
  CurrentVoice().vibratoCents = Number(words[2], 0.0, 1200.0, "vibrato depth");
}

void Parser::SetLowpass(const Words& words) {
  // Shares the reader used for pitch, so a note name works as a cutoff as well: A4 means 440 Hz.
  CurrentVoice().lowpass = ReadGlide(words, "lowpass HZ [-> HZ SECONDS]");
}

void Parser::SetHighpass(const Words& words) {
  CurrentVoice().highpass = ReadGlide(words, "highpass HZ [-> HZ SECONDS]");
}

void Parser::SetResonance(const Words& words) {
  ExpectCount(words, 2, 2, "resonance Q");
  CurrentVoice().resonance = Number(words[1], 0.5, 20.0, "resonance");
}

void Parser::SetCrush(const Words& words) {
  ExpectCount(words, 2, 2, "crush HZ");
  CurrentVoice().crush = Number(words[1], 100.0, 96000.0, "crush rate");
}

void Parser::ReadNotes(const Words& words) {
  for (std::string_view token : words) {
    // SplitWords yields no empty words, so there is a first character to look at.
    if (token.front() == '@') {
      ReadPatternReference(token);
    } else {
      ReadNoteToken(token);
    }
  }
}

// Reads one note, chord, hit or rest. In "C4+E4:1/2 G4 r:1" the chord takes beats 0 to 0.5, G4
// inherits the half beat and ends at 1, and the rest runs to 2. A length given on a rest is
// inherited just the same.
void Parser::ReadNoteToken(std::string_view token) {
  const std::size_t colon = token.find(':');
  const std::string_view head = token.substr(0, colon);
  if (colon != std::string_view::npos) {
    const auto beats = ToBeats(token.substr(colon + 1));
    // A length above zero also keeps the sequence moving forward, which FinishSequence relies on
    // to tell an empty one.
    if (!beats || *beats <= 0.0 || *beats > 64.0) {
      Fail("bad length in " + engine::QuotedText(token) + ": expected beats such as 1, 0.5 or 1/3");
    }
    sequence_.lastLength = *beats;
  }
  const double length = sequence_.lastLength;
  if (head != "r") {
    SynthNote note{sequence_.beats, length, {}};
    if (head == "x") {
      // A frequency of 0 stands for the voice's own pitch.
      note.pitches.push_back(0.0);
    } else {
      std::size_t begin = 0;
      // The comparison includes the end so that a trailing plus, as in "C4+", yields an empty name
      // and is refused rather than ignored.
      while (begin <= head.size()) {
        const std::size_t plus = std::min(head.find('+', begin), head.size());
        const std::string_view name = head.substr(begin, plus - begin);
        const auto frequency = NoteFrequency(name);
        if (!frequency) Fail(engine::QuotedText(name) + " is not a note, rest (r) or hit (x)");
        note.pitches.push_back(*frequency);
        begin = plus + 1;
      }
    }
    AddNote(std::move(note));
  }
  sequence_.beats += length;
}

// @name plays a pattern; @name+5 transposes it up five semitones; @name*4 plays it four times.
void Parser::ReadPatternReference(std::string_view token) {
  std::string_view rest = token.substr(1);
  const std::size_t nameEnd = std::min(rest.find_first_of("+-*"), rest.size());
  const std::string_view name = rest.substr(0, nameEnd);
  const auto found = patterns_.find(name);
  if (found == patterns_.end()) Fail("unknown pattern " + engine::QuotedText(name));
  rest.remove_prefix(nameEnd);

  double semitones = 0.0;
  double repeats = 1.0;
  // With "+5*4" left, star is 2 and both parts are read. With "*4" it is 0 and the transposition
  // is skipped; with nothing left both defaults stand.
  const std::size_t star = std::min(rest.find('*'), rest.size());
  if (star > 0) semitones = Number(rest.substr(0, star), -48.0, 48.0, "transposition");
  if (star < rest.size()) repeats = Number(rest.substr(star + 1), 1.0, 256.0, "repeat count");
  if (repeats != std::floor(repeats)) Fail("repeat count must be a whole number");

  // Twelve semitones double the frequency; five multiply it by about 1.335.
  const double ratio = std::exp2(semitones / 12.0);
  const Pattern& pattern = found->second;
  for (int i = 0; i < static_cast<int>(repeats); ++i) {
    // Copies each note, so the stored pattern stays as written for later references.
    for (SynthNote note : pattern.notes) {
      // Moves the note from the pattern's time to the sequence's. When a four-beat pattern is
      // repeated from beat 0, its note at beat 1 lands at beat 5 the second time.
      note.beat += sequence_.beats;
      // A hit has pitch 0 and stays 0, so transposing a pattern leaves its hits alone.
      for (double& pitch : note.pitches) pitch *= ratio;
      AddNote(std::move(note));
    }
    // Uses the pattern's full length, not the end of its last note, so closing rests keep their
    // place. The length that later notes inherit is left unchanged.
    sequence_.beats += pattern.beats;
  }
}

void Parser::AddNote(SynthNote note) {
  // The limit holds for one pattern or track at a time. A chord counts as one note, and repeats
  // are checked note by note, so a runaway one stops at the limit.
  if (sequence_.notes.size() >= kMaxNotes) Fail("too many notes");
  sequence_.notes.push_back(std::move(note));
}

double Parser::ReadPitch(std::string_view word) const {
  // Note names are tried first; plain numbers fall through to the range check. Either way the
  // result is above zero, which SynthGlide::At needs for its ratio.
  if (const auto frequency = NoteFrequency(word)) return *frequency;
  return Number(word, 1.0, 20000.0, "frequency");
}

SynthGlide Parser::ReadGlide(const Words& words, std::string_view usage) const {
  // For any other count this call is certain to throw, so it serves to raise the usual error.
  if (words.size() != 2 && words.size() != 5) ExpectCount(words, 2, 2, usage);
  SynthGlide glide;
  glide.from = ReadPitch(words[1]);
  // Without an arrow both ends are equal, so the glide gives the same value at every time.
  glide.to = glide.from;
  if (words.size() == 5) {
    if (words[2] != "->") Fail("expected '->' in: " + std::string(usage));
    glide.to = ReadPitch(words[3]);
    glide.seconds = Number(words[4], 0.0, kMaxSeconds, "glide time");
  }
  return glide;
}

// The keyword is itself a word, so the limits are one more than the number of values: `tempo 120`
// counts as 2.
void Parser::ExpectCount(const Words& words, std::size_t low, std::size_t high,
                         std::string_view usage) const {
  if (words.size() < low || words.size() > high) {
    Fail("wrong number of values; expected: " + std::string(usage));
  }
}

// Both limits are allowed values. ToNumber has already refused NaN, which would slip through the
// two comparisons.
double Parser::Number(std::string_view word, double low, double high, std::string_view what) const {
  const auto value = ToNumber(word);
  if (!value) Fail(engine::QuotedText(word) + " is not a number");
  if (*value < low || *value > high) {
    Fail(std::string(what) + " " + std::string(word) + " is outside " + Format(low) + " to " +
         Format(high));
  }
  return *value;
}

}  // namespace

// Glides by equal ratios, which the ear hears as even steps: from 200 to 800 Hz over one second,
// the halfway point is 400, not 500. Times before 0 give the start value, and a glide of no length
// is at its target at once, which also avoids dividing by zero.
double SynthGlide::At(double t) const {
  if (seconds <= 0.0 || t >= seconds) return to;
  return from * std::pow(to / from, std::max(t, 0.0) / seconds);
}

// Gives the loudness at time t of a voice held for `gate` seconds: a straight rise, a curved decay
// to the sustain level, then the release.
double SynthEnvelope::Level(double t, double gate) const {
  const double a = std::max(attack, kMinAttack);
  const double d = std::max(decay, kMinDecay);
  const auto held = [&](double time) {
    if (time < a) return time / a;
    return sustain + (1.0 - sustain) * Fall((time - a) / d);
  };
  if (t <= 0.0) return 0.0;
  if (t < gate) return held(t);
  // The release falls from the level reached when the gate closed, so a short note does not jump.
  // With an attack of 0.1 s and a gate of 0.05 s it falls from 0.5; a gate of 0 stays silent
  // throughout.
  return held(gate) * Fall((t - gate) / std::max(release, kMinRelease));
}

double SynthEnvelope::End(double gate) const {
  // Without sustain the voice has died away by the end of its decay, however long the gate.
  if (sustain == 0.0 && gate >= AttackDecay()) return AttackDecay();
  // Also covers a voice without sustain whose gate closes during its attack or decay. The minimum
  // must match the one in Level, or the end would miss part of the release.
  return gate + std::max(release, kMinRelease);
}

double SynthEnvelope::AttackDecay() const {
  return std::max(attack, kMinAttack) + std::max(decay, kMinDecay);
}

SynthDescription ParseSynthDescription(std::string_view text) {
  // Each call needs a new Parser, since Parse moves its result out and does not reset its state.
  return Parser().Parse(text);
}

std::optional<double> NoteFrequency(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  // Semitones count from C, where the octave number changes, not from A.
  int semitone = kSemitones[name[0] - 'A'];
  std::size_t digits = 1;
  if (name[1] == '#') {
    ++semitone;
    ++digits;
  } else if (name[1] == 'b') {
    // May go below 0: Cb4 becomes -1, which the sum below turns into note 59, the same as B3.
    --semitone;
    ++digits;
  }
  int octave = 0;
  const char* end = name.data() + name.size();
  const auto [last, error] = std::from_chars(name.data() + digits, end, octave);
  // The whole rest of the name must be the octave, so "C4x" and a bare "C#" are refused. Negative
  // octaves are read as well, down to -1.
  if (error != std::errc() || last != end || octave < -1 || octave > 9) return std::nullopt;
  // A4 gives 5 * 12 + 9 = 69, the reference at 440 Hz, and C4 gives 60, about 261.6 Hz.
  const int midi = (octave + 1) * 12 + semitone;
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

}  // namespace engine
