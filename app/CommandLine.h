#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace game {

/// How the player or a test asked the game to run.
struct LaunchOptions {
  int windowWidth = 1280;
  int windowHeight = 720;
  bool windowGiven = false;  ///< --window was given: its size wins over the window's kept one
  bool fullscreen = false;
  std::string dataDir;   ///< empty: the user's data folder
  std::string assetDir;  ///< empty: found beside the program
  std::string leaderboard = "local";
  bool headless = false;
  int frames = 0;  ///< 0: run until the player quits
  int fps = 60;    ///< frame rate of a headless run
  uint32_t seed = 0;
  bool seedGiven = false;
  std::string scene;  ///< empty: the start-up scene
  std::string inputFile;
  bool demo = false;
  std::string recordFile;  ///< empty: the recording of the run is not written out
  std::string replayFile;  ///< a recording to play instead of a game
  std::string screenshot;
  bool help = false;
  bool version = false;
};

/// The outcome of reading the command line: options, or the message of the first mistake.
struct ParsedCommandLine {
  LaunchOptions options;
  std::string error;
};

/// Reads the arguments after the program name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

/// The text --help prints.
std::string UsageText();

}  // namespace game
