// SPDX-License-Identifier: MIT
#pragma once

namespace game {

/// The version of how a run plays: its rules, their constants, the engine's physics, Box2D and
/// the portable functions under them. A recording plays back only in a game of its own
/// simulation version. Raise it with every change that alters runs on purpose, and make the
/// golden recordings anew (tools/golden/make.sh), so that the golden test passes again.
constexpr int kSimulationVersion = 2;

}  // namespace game
