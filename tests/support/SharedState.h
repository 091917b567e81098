#pragma once

namespace game {

/// Puts every class-wide variable back to its value at program start (a test starts afresh).
void ResetSharedState();

}  // namespace game
