#include "app/RunWatch.h"

#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/BestRunFile.h"
#include "app/BotPilot.h"
#include "app/ReplayBackend.h"
#include "app/RunRecorder.h"
#include "engine/core/Engine.h"
#include "engine/core/NumberText.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/InputFeed.h"
#include "engine/platform/headless/HeadlessBackend.h"
#include "hud/ComboHud.h"
#include "hud/FuelStages.h"
#include "hud/RunResults.h"
#include "run/FlipCounter.h"
#include "run/GhostRun.h"
#include "scenes/Scenes.h"
#include "state/ButtonFocus.h"
#include "state/PersistentKeys.h"
#include "state/PlayerControls.h"
#include "state/SceneNames.h"
#include "tests/platform/TempFolder.h"
#include "tests/support/FolderBytes.h"
#include "tests/support/ScriptedLeaderboard.h"
#include "tests/support/SharedState.h"

namespace {

using testing_support::FolderBytes;
using testing_support::ReadText;

constexpr const char* kVersion = "1.0.0";
// Longer than any run the bot drives, so that a loop over frames ends.
constexpr int kFrameBound = 30000;

// A window's clock that never gives two equal frame times in a row, and a player who presses a
// key at the next poll and lets it go at the one after.
class PlayerBackend : public engine::HeadlessBackend {
 public:
  PlayerBackend() { KeepFrames(); }
  bool PollEvents() override {
    HeadlessBackend::PollEvents();
    if (!released_.empty()) engine::InputFeed::KeyUp(std::exchange(released_, ""));
    if (!pressed_.empty()) {
      engine::InputFeed::KeyDown(pressed_);
      released_ = std::exchange(pressed_, "");
    }
    return true;
  }
  double FrameSeconds() override {
    ++frames_;
    return static_cast<double>(12000 + (frames_ * 7919) % 9000) / 1e6;
  }
  void Press(std::string key) { pressed_ = std::move(key); }

 private:
  int frames_ = 0;
  std::string pressed_;
  std::string released_;
};

// The engine of a desktop game as the program puts it together: a recorder and the watch.
class RunWatchTest : public ::testing::Test {
 protected:
  RunWatchTest() {
    game::ResetSharedState();
    game::RegisterScenes(scenes_);
    auto board = std::make_unique<engine::ScriptedLeaderboard>();
    board->authenticated = true;
    board_ = board.get();
    engine::Leaderboard::Install(std::move(board));
    game::GhostRun::ShownChanged = [this](bool) { ++ghostChoicesKept_; };
    engine::Engine::Options options;
    options.seed = 5;
    options.dataDir = data_.path();
    options.assetDir = GAME_ASSET_DIR;
    engine_.emplace(clock_, scenes_, options);
    game::SetUpStore(engine_->prefs());
    recorder_.emplace(*engine_, kVersion, engine_->seed(), bestRun_);
    watch_.emplace(*engine_, clock_, *recorder_);
  }
  ~RunWatchTest() override {
    watch_.reset();
    recorder_.reset();
    engine_.reset();
    engine::Leaderboard::Install(nullptr);
    engine::InputFeed::Reset();
    game::ResetSharedState();
  }

  // One frame as the program runs it; the bot drives only outside a replay. True when it was
  // drawn.
  bool Frame() {
    watch_->BeforeFrame();
    recorder_->BeforeFrame();
    if (!watch_->watching()) bot_.Act(engine_->world());
    const size_t drawnBefore = drawn_;
    engine_->RunFrame();
    recorder_->AfterFrame();
    if (clock_.WantsFrame()) ++drawn_;
    if (watch_->watching()) replayed_ = State();
    return drawn_ > drawnBefore;
  }

  game::RunResults* Results() {
    for (const auto& object : engine_->world().objects()) {
      if (auto* results = object->GetComponent<game::RunResults>().get()) return results;
    }
    return nullptr;
  }

  // The bot drives a run to its results and the count-up ends.
  void PlayToTheResults() {
    engine_->LoadScene(game::RunScene);
    for (int i = 0; i < kFrameBound && !CountedUp(); ++i) Frame();
    ASSERT_TRUE(CountedUp()) << "the run did not end";
    for (int i = 0; i < 30; ++i) Frame();
  }

  bool CountedUp() {
    game::RunResults* results = Results();
    return results && results->resultsShown && results->shownScore == results->finalScore;
  }

  // What the game goes on from: the results shown, the clock, the values that carry over to
  // the next run, the vehicle's last place.
  std::string State() {
    game::RunResults& results = *Results();
    std::ostringstream state;
    state << "score " << results.finalScore << " shown " << results.shownScore << " best "
          << results.previousBest << " time " << engine::ExactText(engine::Time::time())
          << " frame " << engine::Time::frameCount() << " combo " << game::FlipCounter::FlipCombo
          << " " << game::ComboHud::ComboShown << " thrust " << game::FuelStages::ThrustOn
          << " device " << static_cast<int>(game::PlayerControls::LastDevice) << " at "
          << engine::ExactText(results.vehicle->transform().position().x) << " "
          << engine::ExactText(results.vehicle->transform().position().y) << " scene "
          << engine_->sceneName();
    return state.str();
  }

  // Presses a key and runs frames until the watch starts: the state the game was in before the
  // frame that started it, empty when none did.
  std::string StartWatching(const std::string& key) {
    player_.Press(key);
    std::string before = State();
    for (int i = 0; i < 5; ++i) {
      Frame();
      if (watch_->watching()) return before;
      before = State();
    }
    return "";
  }

  platform_tests::TempFolder data_;
  engine::SceneRegistry scenes_;
  PlayerBackend player_;
  game::ReplayBackend clock_{player_};
  std::optional<engine::Engine> engine_;
  game::BestRunFile bestRun_{data_.path(), engine::FileSystem::System()};
  std::optional<game::RunRecorder> recorder_;
  std::optional<game::RunWatch> watch_;
  game::BotPilot bot_;
  engine::ScriptedLeaderboard* board_ = nullptr;
  int ghostChoicesKept_ = 0;
  size_t drawn_ = 0;
  std::string replayed_;  // the state after the last frame of a replay
};

// W on the results plays the run again from its start in the same engine, drawn, to the same
// results; the game then goes on from there with every file, report and choice as it was, and
// the player can watch again or retry. Escape in the replay plays the rest at once, undrawn.
TEST_F(RunWatchTest, AWatchedRunPlaysAgainToTheSameResultsAndChangesNothingKept) {
  PlayToTheResults();
  // The new best's run is kept already, before the run ends: a page closed on the results
  // keeps it too.
  EXPECT_TRUE(std::filesystem::exists(data_.path() / "best_run.txt"));
  const std::vector<std::string> requests = board_->requests;
  std::map<std::string, std::string> files;
  std::string ended;
  for (const bool escape : {false, true}) {
    SCOPED_TRACE(escape ? "skipped with Escape" : "watched to the end");
    // Watched again, the run still ends where its recording does.
    const std::string asked = StartWatching("w");
    ASSERT_FALSE(asked.empty()) << "the watch did not start";
    if (ended.empty()) ended = asked;
    if (files.empty()) files = FolderBytes(data_.path());
    const size_t runFrames = recorder_->lastRun()->frameSeconds.size();
    EXPECT_EQ(engine_->sceneName(), game::RunScene);
    EXPECT_FALSE(Results()->resultsShown) << "the run did not start again";
    EXPECT_FALSE(game::ButtonFocus::ReplayHint.empty());

    if (escape) player_.Press("escape");
    size_t watched = 1;
    size_t drawn = 0;
    for (; watch_->watching() && watched < runFrames + 10; ++watched) drawn += Frame();
    EXPECT_FALSE(watch_->watching());
    EXPECT_EQ(watched, runFrames + 1);  // the frame after the last is the game's again
    EXPECT_EQ(drawn, escape ? 1u : runFrames);
    EXPECT_TRUE(game::ButtonFocus::ReplayHint.empty());
    EXPECT_EQ(replayed_, ended);
    EXPECT_EQ(FolderBytes(data_.path()), files);
    EXPECT_EQ(board_->requests, requests);
    EXPECT_EQ(ghostChoicesKept_, 0);
  }

  // The game is the player's again: R retries, and the next run is recorded.
  const uint32_t watchedSeed = recorder_->lastRun()->seed;
  player_.Press("r");
  for (int i = 0; i < 120 && recorder_->lastRun()->seed == watchedSeed; ++i) Frame();
  EXPECT_NE(recorder_->lastRun()->seed, watchedSeed);
  EXPECT_FALSE(watch_->watching());
}

}  // namespace
