#pragma once

#include <cstdint>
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

/// A stretch along x of a section.
struct Span {
  float from;
  float to;
};

/// One section of the endless course: its surface and what stands on it.
struct SectionPlan {
  CourseProfile profile;
  std::vector<CourseItem> items;
  /// Where the ground is a jump's ramp or landing hill. Elsewhere it stays within a unit of
  /// the course's height, so that the view, which widens with the vehicle's height, holds
  /// still while it drives.
  std::vector<Span> ramps;
};

/// The five sections of a run, in the recycler's order, made up from the run's seed out of
/// the course's designs: the start gentle, the sections that come into play further along
/// harder.
std::vector<SectionPlan> CourseSectionPlans(uint32_t seed);
/// The seed of a run's course, drawn from the scripts' random numbers as the run scene is
/// built: so the course, like everything else in a run, follows from the run's seed.
uint32_t DrawCourseSeed();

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
