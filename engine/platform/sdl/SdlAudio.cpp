#include "engine/platform/sdl/SdlAudio.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iostream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SynthDescription.h"
#include "engine/core/BoundedFile.h"
#include "engine/platform/sdl/MixLimiter.h"

namespace engine::sdl {

namespace {

constexpr int kAllChannels = SdlAudio::kOneShotChannels + SdlAudio::kSourceChannels;
constexpr int kFrequency = 44100;
constexpr int kBufferFrames = 1024;

std::string ReadText(const std::filesystem::path& path) {
  std::string text;
  if (const auto error = ReadBoundedFile(path, SynthDescription::kMostFileBytes, text)) {
    throw std::runtime_error(error == std::errc::file_too_large
                                 ? "the file is larger than " +
                                       std::to_string(SynthDescription::kMostFileBytes >> 10) +
                                       " KiB"
                                 : "cannot read the file");
  }
  return text;
}

int MixVolume(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer hands a channel's effects the next stretch of its clip, before its own volume.
void ReadSourceEffect(int, void* stream, int bytes, void* reader) {
  static_cast<SourceReader*>(reader)->Fill(static_cast<float*>(stream),
                                           static_cast<std::size_t>(bytes) / sizeof(float));
}

// The mixer hands the post-mix the sum of every channel, about to go to the device.
void LimitMix(void* limiter, Uint8* stream, int bytes) {
  static_cast<MixLimiter*>(limiter)->Process(reinterpret_cast<float*>(stream),
                                             static_cast<std::size_t>(bytes) / sizeof(float));
}

}  // namespace

// A clip's samples in the device's format and the mixer's chunk that plays them.
struct SdlAudio::Clip {
  std::vector<std::uint8_t> bytes;
  Mix_Chunk* chunk = nullptr;
  ~Clip() { Mix_FreeChunk(chunk); }
};

SdlAudio::SdlAudio(const std::filesystem::path& assetDir) : folder_(assetDir / "sounds") {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::cerr << "warning: no audio device (" << SDL_GetError() << "); the game runs silent\n";
    return;
  }
  // The mixer keeps the sample format it is given (SDL converts for the device), so clips are
  // float samples, as the sources' readers expect. In float the mixer adds its channels without
  // clamping them, and the limiter brings the sum under full scale.
  if (Mix_OpenAudio(kFrequency, AUDIO_F32SYS, 2, kBufferFrames) != 0) {
    std::cerr << "warning: no audio device (" << Mix_GetError() << "); the game runs silent\n";
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  Mix_QuerySpec(&frequency_, &format_, &channels_);
  Mix_AllocateChannels(kAllChannels);
  limiter_ = std::make_unique<MixLimiter>(frequency_, channels_);
  Mix_SetPostMix(LimitMix, limiter_.get());
  open_ = true;
  StartMakingClips();
}

// Synthesising a piece of music takes a few hundred milliseconds: no frame waits for it.
void SdlAudio::StartMakingClips() {
  std::map<std::string, std::string> descriptions;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder_, error)) {
    if (entry.path().extension() != ".sound") continue;
    const std::string clip = entry.path().stem().string();
    try {
      descriptions[clip] = ReadText(entry.path());
    } catch (const std::exception& failure) {
      Keep({clip, {}, failure.what()});
      continue;
    }
    making_.insert(clip);
  }
  maker_ =
      std::make_unique<ClipMaker>(descriptions, ClipMaker::Format{frequency_, format_, channels_});
}

// The worker stops first, between two notes: quitting never waits for the music.
SdlAudio::~SdlAudio() {
  if (!open_) return;
  maker_.reset();
  Mix_HaltChannel(-1);
  clips_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool SdlAudio::Ready(const std::string& clip) {
  CollectMadeClips();
  return !making_.contains(clip);
}

bool SdlAudio::MakingClips() {
  CollectMadeClips();
  return !making_.empty();
}

void SdlAudio::CollectMadeClips() {
  if (making_.empty()) return;
  for (ClipMaker::Made& made : maker_->TakeMade()) {
    making_.erase(made.name);
    Keep(std::move(made));
  }
}

// A clip that cannot be made is reported, and kept as silent.
void SdlAudio::Keep(ClipMaker::Made made) {
  auto clip = std::make_unique<Clip>();
  if (made.error.empty()) {
    clip->bytes = std::move(made.bytes);
    clip->chunk = Mix_QuickLoad_RAW(clip->bytes.data(), static_cast<Uint32>(clip->bytes.size()));
    if (!clip->chunk) made.error = Mix_GetError();
  }
  if (!made.error.empty()) {
    std::cerr << "warning: sound '" << made.name << "' could not be made from "
              << folder_ / (made.name + ".sound") << " (" << made.error << "); it stays silent\n";
    clip = nullptr;
  }
  clips_[made.name] = std::move(clip);
}

int SdlAudio::PlayOneShot(const std::string& clip, float volume) {
  if (!open_ || !ChunkOf(clip)) return -1;
  const int channel = OneShotChannel();
  Play(channel, clip, false, volume);
  startedAt_[channel] = ++oneShots_;
  return channel;
}

// A free one-shot channel, or the one whose sound started longest ago.
int SdlAudio::OneShotChannel() {
  for (int channel = 0; channel < kOneShotChannels; ++channel) {
    if (!Mix_Playing(channel)) return channel;
  }
  return static_cast<int>(std::min_element(startedAt_.begin(), startedAt_.end()) -
                          startedAt_.begin());
}

void SdlAudio::SyncSources(const std::vector<const AudioSource*>& sources) {
  if (!open_) return;
  if (!making_.empty()) maker_->MakeSome();
  CollectMadeClips();
  std::set<const AudioSource*> playing;
  for (const AudioSource* source : sources) {
    if (!source->isPlaying() || !source->clip) continue;
    playing.insert(source);
    KeepPlaying(*source);
  }
  std::erase_if(sources_, [&](const auto& entry) {
    if (playing.contains(entry.first)) return false;
    if (entry.second.channel >= 0) Mix_HaltChannel(entry.second.channel);
    return true;
  });
}

void SdlAudio::KeepPlaying(const AudioSource& source) {
  auto found = sources_.find(&source);
  if (found != sources_.end() && found->second.clip != source.clip->name()) {
    if (found->second.channel >= 0) Mix_HaltChannel(found->second.channel);
    sources_.erase(found);
    found = sources_.end();
  }
  if (found == sources_.end()) {
    StartSource(source);
  } else if (found->second.channel >= 0) {
    SourceReader& reader = ReaderOf(found->second.channel);
    reader.SetVolume(source.volume);
    reader.SetPitch(source.pitch);
  }
}

// A source that cannot sound (no free channel, a broken clip) is recorded without a channel,
// so it is not tried again every frame; one whose clip is being made is tried again.
void SdlAudio::StartSource(const AudioSource& source) {
  const std::string& clip = source.clip->name();
  if (making_.contains(clip)) return;
  const int channel = ChunkOf(clip) ? FreeSourceChannel() : -1;
  if (channel >= 0) {
    StartReader(channel, clip, source);
    Play(channel, clip, source.loop, 1.0f);  // the reader gives the source's volume
  }
  sources_[&source] = {channel, clip};
}

// Set up while the channel is idle, so the reader keeps step from the clip's first sample.
void SdlAudio::StartReader(int channel, const std::string& clip, const AudioSource& source) {
  const Clip& made = *clips_.at(clip);
  const std::size_t frames = made.bytes.size() / (sizeof(float) * channels_);
  SourceReader& reader = ReaderOf(channel);
  reader.Start(reinterpret_cast<const float*>(made.bytes.data()), frames, channels_, source.loop,
               source.volume);
  reader.SetPitch(source.pitch);
  Mix_UnregisterAllEffects(channel);
  Mix_RegisterEffect(channel, ReadSourceEffect, nullptr, &reader);
}

int SdlAudio::FreeSourceChannel() const {
  for (int channel = kOneShotChannels; channel < kAllChannels; ++channel) {
    const bool taken = std::any_of(sources_.begin(), sources_.end(), [&](const auto& entry) {
      return entry.second.channel == channel;
    });
    if (!taken) return channel;
  }
  return -1;
}

void SdlAudio::Play(int channel, const std::string& clip, bool loop, float volume) {
  Mix_Volume(channel, MixVolume(volume));
  Mix_PlayChannel(channel, ChunkOf(clip), loop ? -1 : 0);
  channelClips_[channel] = clip;
}

void SdlAudio::SetPaused(bool paused) {
  if (!open_ || paused == paused_) return;
  paused_ = paused;
  if (paused) {
    Mix_Pause(-1);
  } else {
    Mix_Resume(-1);
  }
}

SdlAudio::ChannelState SdlAudio::Channel(int channel) const {
  if (!open_ || channel < 0 || channel >= kAllChannels) return {};
  ChannelState state{channelClips_[channel],
                     Mix_Volume(channel, -1) / static_cast<float>(MIX_MAX_VOLUME)};
  if (channel >= kOneShotChannels) {
    const SourceReader& reader = readers_[channel - kOneShotChannels];
    state.volume = reader.volume();
    state.pitch = reader.pitch();
    state.seconds = reader.position() / frequency_;
  }
  state.playing = Mix_Playing(channel) != 0;
  return state;
}

// Null while the clip is being made, and for a clip that cannot be made.
Mix_Chunk* SdlAudio::ChunkOf(const std::string& clip) {
  if (making_.contains(clip)) CollectMadeClips();
  if (making_.contains(clip)) return nullptr;
  auto found = clips_.find(clip);
  if (found == clips_.end()) {
    Keep({clip, {}, "there is no such file"});
    found = clips_.find(clip);
  }
  return found->second ? found->second->chunk : nullptr;
}

}  // namespace engine::sdl
