#pragma once

#include <vector>

#include "engine/Scripting.h"
#include "scenes/CourseProfile.h"

namespace game {

/// What stands on a course section, at an x along it.
struct CourseItem {
  enum class Kind { Target, Rock, Wall, AnimatedDecor, StillDecor };
  Kind kind;
  float x;
  /// Height above the surface (targets hang in the air along jumps).
  float lift = 0.0f;
};

/// One ready-made section of the endless course: its surface and what stands on it.
struct SectionPlan {
  CourseProfile profile;
  std::vector<CourseItem> items;
};

/// The course's sections in order: gentle ones first, bigger jumps and more obstacles later.
std::vector<SectionPlan> CourseSectionPlans();

/// The looks that decorations share across all sections.
struct DecorLooks {
  /// Four animation strips, stepped together.
  std::vector<engine::MaterialPtr> animated;
  /// Four still pictures, one picked per decoration.
  std::vector<engine::MaterialPtr> still;
};
DecorLooks MakeDecorLooks();

/// Builds a section as a root object with its ground, items and an end marker child ("End").
engine::GameObject& BuildSection(engine::Scene& scene, int number, const SectionPlan& plan,
                                 const DecorLooks& looks);

}  // namespace game
