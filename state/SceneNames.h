#pragma once

// The names of the game's scenes.
namespace game {

inline constexpr const char* SplashScene = "SplashScene";
inline constexpr const char* MainMenuScene = "MainMenuScene";
inline constexpr const char* HowToPlayScene = "HowToPlayScene";
inline constexpr const char* UpgradesScene = "UpgradesScene";
inline constexpr const char* RunScene = "RunScene";
inline constexpr const char* LoadingScene = "LoadingScene";

}  // namespace game
