#pragma once

#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/SoundSynthesis.h"

namespace engine::sdl {

/// Makes sound clips from their descriptions on a worker thread, the shortest first, so that
/// the game's first frame does not wait for its music. Every clip comes out once, made or with
/// the reason it could not be. The worker is the only thread of the audio code; the browser
/// build, which has no threads, makes the same clips a slice per frame through MakeSome.
class ClipMaker {
 public:
  /// The mixer's sample format, which clips are made in.
  struct Format {
    int frequency = 0;
    std::uint16_t format = 0;
    int channels = 0;
  };
  /// A clip that is done: its samples in the mixer's format, or the reason it has none.
  struct Made {
    std::string name;
    std::vector<std::uint8_t> bytes;
    std::string error;
  };

  /// Reads the descriptions (name to text) at once and starts making their clips.
  ClipMaker(const std::map<std::string, std::string>& descriptions, Format format);
  /// Stops the worker between two notes and waits for it; clips not made are dropped.
  ~ClipMaker();
  ClipMaker(const ClipMaker&) = delete;
  ClipMaker& operator=(const ClipMaker&) = delete;

  /// The clips done since the last call, in the order they were done.
  std::vector<Made> TakeMade();
  /// Where there is no worker, renders a few more notes of the shortest clip left; call it once
  /// a frame. Does nothing where the worker makes the clips.
  void MakeSome();

 private:
  struct Job {
    std::string name;
    SoundSynthesis synthesis;
  };

  void Plan(const std::map<std::string, std::string>& descriptions);
  void MakeAll();
  bool Make(Job& job);
  bool MakeSlice(Job& job);
  void Deliver(Made made);

  Format format_;
  // Longest first: the worker takes them from the back. Only the worker touches them once it runs.
  std::vector<Job> jobs_;
  std::mutex mutex_;
  std::vector<Made> made_;
  std::atomic<bool> stopping_ = false;
  // Last, so that it starts once everything above exists; none in a build without threads.
  std::thread worker_;
};

}  // namespace engine::sdl
