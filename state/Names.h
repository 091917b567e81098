#pragma once

// The texts of the game's literal names: tags, texture properties, script and method names,
// clip names, key names and display patterns. The same name always has the same text.
namespace game {

/// Tag of the course objects that slow the vehicle or, met by the crash sensor, crash it.
inline constexpr const char* ObstacleTag = "Obstacle";
/// Tag of the course objects the vehicle knocks out of the way.
inline constexpr const char* TargetTag = "Target";
/// The texture property whose offset scrolls the backdrop and steps animation frames.
inline constexpr const char* ScrollTextureName = "_MainTex";
/// Type name under which the effect pool script is found on its object.
inline constexpr const char* EffectPoolTypeName = "EffectPool";
/// Names of the methods called through the scheduler.
inline constexpr const char* AdvanceFrame = "AdvanceFrame";
inline constexpr const char* PickAppearance = "PickAppearance";
/// Animation clips of the effect objects.
inline constexpr const char* EffectAnimationA = "EffectBurst";
inline constexpr const char* EffectAnimationB = "EffectRing";
inline constexpr const char* EffectAnimationC = "EffectStars";
/// Keys that tilt the vehicle, as the touch halves do: plus tilts back, minus forward.
inline constexpr const char* TiltPlusKey = "left";
inline constexpr const char* TiltMinusKey = "right";
/// Key that pauses and resumes the run on a desktop, as the pause and resume buttons do.
inline constexpr const char* PauseKey = "escape";
/// Key that shows and hides the best run's ghost.
inline constexpr const char* GhostKey = "g";
/// Number pattern of every number label: whole numbers with thousands grouped.
inline constexpr const char* CountFormat = "#,0";
/// Text between the flip count and the position in the status line.
inline constexpr const char* StatusSeparator = " flips  x ";
/// The leaderboard the best score goes to.
inline constexpr const char* LeaderboardId = "best_distance_score";
/// The page the main menu's link button opens: the game's about page, in its asset folder.
inline constexpr const char* AboutPage = "about.html";
/// Tag of the camera that Camera::main finds.
inline constexpr const char* MainCameraTag = "MainCamera";

}  // namespace game
