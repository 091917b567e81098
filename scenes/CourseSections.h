#pragma once

#include <vector>

#include "engine/Scripting.h"
#include "scenes/CourseProfile.h"

namespace game {

/// Height of the ground where every section starts and ends, so that any two sections join.
inline constexpr float kCourseHeight = 1.6f;
/// Gravity of the run, along -y; the course's jumps are shaped for it.
inline constexpr float kGravity = 3.5f;
/// Width of the ground's texture tile in world units; sections are whole tiles long, so the
/// texture carries on across every join.
inline constexpr float kGroundTile = 1.6f;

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

/// The four still pictures that decorations pick from, shared by all sections.
std::vector<engine::MaterialPtr> MakeStillDecorLooks();

/// A rock standing on the ground at a point: met at the front it slows the vehicle.
engine::GameObject& BuildRock(engine::Scene& scene, engine::GameObject* parent, glm::vec3 at);
/// A wall standing on the ground at a point: met head-on it crashes the vehicle.
engine::GameObject& BuildWall(engine::Scene& scene, engine::GameObject* parent, glm::vec3 at);

/// Builds a section as a root object at the course's height with its ground, items and an end
/// marker child ("End").
engine::GameObject& BuildSection(engine::Scene& scene, int number, const SectionPlan& plan,
                                 const std::vector<engine::MaterialPtr>& stillLooks);

}  // namespace game
