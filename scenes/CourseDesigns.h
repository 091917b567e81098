// SPDX-License-Identifier: MIT
#pragma once

#include <vector>

#include "scenes/CourseDraw.h"
#include "scenes/CourseSections.h"

namespace game {

/// How much a stretch of course asks of the player.
enum class Difficulty { Gentle, Steady, Bold };

/// A way to lay a stretch of course: it starts where a section's profile has come to, on the
/// course's level, and ends back on it, level. Its sizes are drawn anew each time it is laid.
struct CourseDesign {
  const char* name;
  Difficulty difficulty;
  /// A jump, where flips are made; the other designs shape the ground between jumps.
  bool jump;
  void (*lay)(SectionPlan& plan, CourseDraw& draw);
};

/// Every design of the course, gentlest first: rollers, a crest, low kickers, step-downs,
/// ledges, kickers, tabletops, double jumps, rock gardens under a flight, walls under a flight,
/// gaps, big air with a long landing ramp, and a rhythm of three kickers. Each is fair to a
/// player who reads it: a jump taken at full speed clears what stands under it and lands on a
/// downhill shaped for its flight.
const std::vector<CourseDesign>& CourseDesigns();

}  // namespace game
