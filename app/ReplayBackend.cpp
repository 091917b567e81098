#include "app/ReplayBackend.h"

#include "engine/input/InputFeed.h"
#include "state/ButtonFocus.h"

namespace game {

void ReplayBackend::Play(const std::vector<double>& frameSeconds, Escape escape) {
  frameSeconds_ = &frameSeconds;
  escape_ = escape;
  next_ = 0;
  shown_ = {};
  speed_ = 1;
  polls_ = 0;
  drawn_ = true;
  paused_ = ended_ = skipping_ = false;
  ButtonFocus::ReplayHint = escape == Escape::EndsProgram
                                ? "P pause   1 2 4 speed   ESC quit"
                                : "TAP or ESC skip to the results   P pause   1 2 4 speed";
}

void ReplayBackend::Stop() {
  frameSeconds_ = nullptr;
  drawn_ = true;
  paused_ = skipping_ = false;
  shown_ = {};
  ButtonFocus::ReplayHint.clear();
  backend_.RestartClock();
}

void ReplayBackend::HoldLastFrame() {
  while (PollPlayer()) backend_.Present(shown_);
}

bool ReplayBackend::PollEvents() {
  if (!frameSeconds_) return backend_.PollEvents();
  bool open = PollPlayer();
  while (open && paused_) {
    backend_.Present(shown_);
    open = PollPlayer();
  }
  drawn_ = !skipping_ && ++polls_ % speed_ == 0;
  return open;
}

double ReplayBackend::FrameSeconds() {
  if (!frameSeconds_) return backend_.FrameSeconds();
  return next_ < frameSeconds_->size() ? (*frameSeconds_)[next_++] : 0.0;
}

// The recorded events of the frame are fed already; what the wrapped backend feeds after them
// is the player's.
bool ReplayBackend::PollPlayer() {
  const size_t recorded = engine::InputFeed::pendingEvents();
  std::vector<std::string> player;
  auto watcher = engine::InputFeed::Watch([&](const std::string& line) { player.push_back(line); });
  const bool open = backend_.PollEvents();
  engine::InputFeed::Watch(std::move(watcher));
  engine::InputFeed::DropEventsAfter(recorded);
  for (const std::string& line : player) Control(line);
  return open && !ended_;
}

// Once skipping to the end, nothing stops the replay.
void ReplayBackend::Control(const std::string& line) {
  if (skipping_) return;
  if (line == "key-down p") paused_ = !paused_;
  if (line == "key-down 1") speed_ = 1;
  if (line == "key-down 2") speed_ = 2;
  if (line == "key-down 4") speed_ = 4;
  // A touch has no Escape key: in a watched replay a tap leaves it too.
  const bool tapped = escape_ == Escape::SkipsToEnd && line.starts_with("up ");
  if (line != "key-down escape" && !tapped) return;
  if (escape_ == Escape::EndsProgram) ended_ = true;
  skipping_ = true;
  paused_ = false;
}

void ReplayBackend::Present(engine::RenderList frame) {
  if (frameSeconds_ && backend_.WantsFrame()) shown_ = frame;
  backend_.Present(std::move(frame));
}

}  // namespace game
