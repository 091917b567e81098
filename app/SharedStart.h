#pragma once

#include <string>
#include <utility>
#include <vector>

namespace game {

/// The game's class-wide variables that a run starts from and that no start callback of the
/// run scene writes (the combo shown, the flip combo, whether thrust was on, the device used
/// last), and the upgrade values in force: what a recording keeps so that a replay starts
/// where the run started. The others are written as the run scene starts (fuel, drive speed,
/// tilt, combo meter, landing grade) or play no part in a run (the leaderboard's requests,
/// the scene the loading screen leads to).
namespace SharedStart {

using Values = std::vector<std::pair<std::string, std::string>>;

Values CaptureShared();
Values CaptureUpgrades();
/// Throws std::invalid_argument for a name it does not know or a value that is not a finite
/// number of its variable's type.
void Check(const Values& values);
/// Puts back values captured; throws std::invalid_argument for a name or value it does not
/// know.
void Restore(const Values& values);

}  // namespace SharedStart

}  // namespace game
