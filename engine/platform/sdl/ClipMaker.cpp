#include "engine/platform/sdl/ClipMaker.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <utility>

#include <SDL.h>

namespace engine::sdl {

namespace {

// Small enough that a stop is seen within a millisecond or so, large enough that the checks
// cost nothing.
constexpr std::size_t kNotesPerSlice = 16;

// Clips are synthesised in mono or stereo; SDL spreads them over more channels.
int SynthChannels(const ClipMaker::Format& format) {
  return std::min(format.channels, 2);
}

// Float samples converted to the mixer's format; throws when SDL cannot convert them. SDL
// converts in place in the float samples' room when it is enough, so a clip never needs more
// than its float and its final samples at once.
std::vector<std::uint8_t> ToMixerFormat(SynthesizedSound sound, const ClipMaker::Format& format) {
  SDL_AudioCVT convert;
  if (SDL_BuildAudioCVT(&convert, AUDIO_F32SYS, static_cast<Uint8>(sound.channels),
                        sound.sampleRate, format.format, static_cast<Uint8>(format.channels),
                        format.frequency) < 0) {
    throw std::runtime_error(SDL_GetError());
  }
  convert.len = static_cast<int>(sound.samples.size() * sizeof(float));
  std::vector<std::uint8_t> room;
  if (convert.len_mult > 1) {
    room.resize(static_cast<std::size_t>(convert.len) * convert.len_mult);
    std::memcpy(room.data(), sound.samples.data(), static_cast<std::size_t>(convert.len));
    sound.samples = {};
    convert.buf = room.data();
  } else {
    convert.buf = reinterpret_cast<Uint8*>(sound.samples.data());
  }
  if (convert.needed && SDL_ConvertAudio(&convert) < 0) throw std::runtime_error(SDL_GetError());
  const int length = convert.needed ? convert.len_cvt : convert.len;
  return std::vector<std::uint8_t>(convert.buf, convert.buf + length);
}

}  // namespace

ClipMaker::ClipMaker(const std::map<std::string, std::string>& descriptions, Format format)
    : format_(format) {
  Plan(descriptions);
#ifndef __EMSCRIPTEN__
  worker_ = std::thread([this] { MakeAll(); });
#endif
}

ClipMaker::~ClipMaker() {
  stopping_ = true;
  if (worker_.joinable()) worker_.join();
}

// Descriptions that cannot be read are done at once; the others wait, longest first.
void ClipMaker::Plan(const std::map<std::string, std::string>& descriptions) {
  for (const auto& [name, text] : descriptions) {
    try {
      jobs_.push_back({name, SoundSynthesis(text, format_.frequency, SynthChannels(format_))});
    } catch (const std::exception& error) {
      made_.push_back({name, {}, error.what()});
    }
  }
  std::sort(jobs_.begin(), jobs_.end(),
            [](const Job& a, const Job& b) { return a.synthesis.frames() > b.synthesis.frames(); });
}

void ClipMaker::MakeAll() {
  while (!jobs_.empty()) {
    Job job = std::move(jobs_.back());
    jobs_.pop_back();
    if (!Make(job)) return;
  }
}

// False when stopped part way.
bool ClipMaker::Make(Job& job) {
  while (!MakeSlice(job)) {
    if (stopping_) return false;
  }
  return !stopping_;
}

// Renders a few of the job's notes; true once its clip is done, made or not, and delivered.
bool ClipMaker::MakeSlice(Job& job) {
  Made made;
  try {
    if (!job.synthesis.Render(kNotesPerSlice)) return false;
    made.bytes = ToMixerFormat(job.synthesis.Finish(), format_);
  } catch (const std::exception& error) {
    made.error = error.what();
  }
  made.name = job.name;
  Deliver(std::move(made));
  return true;
}

void ClipMaker::MakeSome() {
  if (worker_.joinable() || jobs_.empty()) return;
  if (MakeSlice(jobs_.back())) jobs_.pop_back();
}

void ClipMaker::Deliver(Made made) {
  const std::lock_guard lock(mutex_);
  made_.push_back(std::move(made));
}

std::vector<ClipMaker::Made> ClipMaker::TakeMade() {
  const std::lock_guard lock(mutex_);
  return std::exchange(made_, {});
}

}  // namespace engine::sdl
