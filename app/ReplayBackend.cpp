#include "app/ReplayBackend.h"

#include "engine/input/InputFeed.h"
#include "state/ButtonFocus.h"

namespace game {

namespace {
constexpr double kFrameAfterTheRecording = 1.0 / 60.0;
}  // namespace

void ReplayBackend::Play(const std::vector<double>& frameSeconds, Escape escape) {
  playing_ = Playing{};
  playing_->frameSeconds = &frameSeconds;
  playing_->escape = escape;
  ButtonFocus::ReplayHint = escape == Escape::EndsProgram
                                ? "P pause   1 2 4 speed   ESC quit"
                                : "TAP or ESC skip to the results   P pause   1 2 4 speed";
}

void ReplayBackend::Stop() {
  playing_.reset();
  ButtonFocus::ReplayHint.clear();
  backend_.RestartClock();
}

void ReplayBackend::HoldLastFrame() {
  while (playing_ && !quitAsked_ && PollPlayer()) backend_.Present(playing_->shown);
}

bool ReplayBackend::PollEvents() {
  if (!playing_) return backend_.PollEvents();
  Playing& replay = *playing_;
  bool open = PollPlayer();
  while (open && replay.paused) {
    backend_.Present(replay.shown);
    open = PollPlayer();
  }
  replay.drawn = !replay.skipping && ++replay.polls % replay.speed == 0;
  return open;
}

double ReplayBackend::FrameSeconds() {
  if (!playing_) return backend_.FrameSeconds();
  const std::vector<double>& times = *playing_->frameSeconds;
  return playing_->next < times.size() ? times[playing_->next++] : kFrameAfterTheRecording;
}

// The recorded events of the frame are fed already; what the wrapped backend feeds after them
// is the player's.
bool ReplayBackend::PollPlayer() {
  const size_t recorded = engine::InputFeed::pendingEvents();
  std::vector<std::string> player;
  auto watcher = engine::InputFeed::Watch([&](const std::string& line) { player.push_back(line); });
  quitAsked_ = !backend_.PollEvents() || quitAsked_;
  engine::InputFeed::Watch(std::move(watcher));
  engine::InputFeed::DropEventsAfter(recorded);
  for (const std::string& line : player) Control(line);
  return !quitAsked_ && !playing_->ended;
}

// The player's Ctrl+Q, which the game never sees during a replay: either Ctrl key, where the
// program may end itself.
bool ReplayBackend::QuitKeys(const std::string& line) {
  Playing& replay = *playing_;
  if (line == "key-down left ctrl" || line == "key-down right ctrl") replay.ctrlHeld = true;
  if (line == "key-up left ctrl" || line == "key-up right ctrl") replay.ctrlHeld = false;
  return line == "key-down q" && replay.ctrlHeld && backend_.CanQuit();
}

// Once skipping to the end, nothing but quitting stops the replay.
void ReplayBackend::Control(const std::string& line) {
  Playing& replay = *playing_;
  if (QuitKeys(line)) quitAsked_ = true;
  if (replay.skipping) return;
  if (line == "key-down p") replay.paused = !replay.paused;
  if (line == "key-down 1") replay.speed = 1;
  if (line == "key-down 2") replay.speed = 2;
  if (line == "key-down 4") replay.speed = 4;
  // A touch has no Escape key: in a watched replay a tap leaves it too.
  const bool tapped = replay.escape == Escape::SkipsToEnd && line.starts_with("up ");
  if (line != "key-down escape" && !tapped) return;
  if (replay.escape == Escape::EndsProgram) replay.ended = true;
  replay.skipping = true;
  replay.paused = false;
}

void ReplayBackend::Present(engine::RenderList frame) {
  if (playing_ && backend_.WantsFrame()) playing_->shown = frame;
  backend_.Present(std::move(frame));
}

}  // namespace game
