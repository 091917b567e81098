#include "app/ReplayBackend.h"

#include "engine/input/InputFeed.h"

namespace game {

bool ReplayBackend::PollEvents() {
  bool open = PollPlayer();
  while (open && paused_) {
    backend_.Present(shown_);
    open = PollPlayer();
  }
  drawn_ = ++polls_ % speed_ == 0;
  return open;
}

// The recorded events of the frame are fed already; what the wrapped backend feeds after them
// is the player's.
bool ReplayBackend::PollPlayer() {
  const size_t recorded = engine::InputFeed::pendingEvents();
  std::vector<std::string> player;
  engine::InputFeed::Watch([&](const std::string& line) { player.push_back(line); });
  const bool open = backend_.PollEvents();
  engine::InputFeed::Watch(nullptr);
  engine::InputFeed::DropEventsAfter(recorded);
  for (const std::string& line : player) Control(line);
  return open && !ended_;
}

void ReplayBackend::Control(const std::string& line) {
  if (line == "key-down p") paused_ = !paused_;
  if (line == "key-down 1") speed_ = 1;
  if (line == "key-down 2") speed_ = 2;
  if (line == "key-down 4") speed_ = 4;
  if (line == "key-down escape") ended_ = true;
}

void ReplayBackend::Present(engine::RenderList frame) {
  if (backend_.WantsFrame()) shown_ = frame;
  backend_.Present(std::move(frame));
}

}  // namespace game
