#include "scenes/CourseSections.h"

#include <string>

#include "hud/RandomAppearance.h"
#include "hud/TextureFrameCycler.h"
#include "scenes/GroundMesh.h"
#include "scenes/SceneKit.h"
#include "state/Names.h"

namespace game {

namespace {

using Kind = CourseItem::Kind;

constexpr float kGroundDepth = -6.0f;  // the view never reaches below it
constexpr float kFillTile = kGroundTile;
constexpr float kEdgeTile = kGroundTile / 2.0f;
// Depths: decorations stand behind the ground, things the vehicle meets in front of it.
constexpr float kDecorZ = 0.3f;
constexpr float kGroundZ = 0.1f;
constexpr float kItemZ = 0.05f;

const char* const kTargetArt[] = {"target_crate", "target_cone", "target_pin", "target_balloon"};

void BuildGround(engine::Scene& scene, engine::GameObject& section, const CourseProfile& profile) {
  auto& ground = scene.Create("Ground", &section);
  ground.transform().SetLocalPosition({0.0f, 0.0f, kGroundZ});
  // Ground facing up runs right to left; its ends continue level, so sections join smoothly.
  engine::ChainCollider::Chain chain;
  chain.points.assign(profile.points().rbegin(), profile.points().rend());
  chain.previous = profile.end() + glm::vec2(1.0f, 0.0f);
  chain.next = {-1.0f, 0.0f};
  chain.hasGhosts = true;
  auto& collider = ground.AddComponent<engine::ChainCollider>();
  collider.chains = {chain};
  collider.friction = 0.25f;
  auto& fill = ground.AddComponent<engine::Renderer>();
  fill.mesh = GroundFillMesh(profile.points(), kGroundDepth, kFillTile);
  fill.SetSharedMaterial(kit::Art("ground_fill"));
  auto& edge = scene.Create("GroundEdge", &ground).AddComponent<engine::Renderer>();
  edge.mesh = GroundEdgeMesh(profile.points(), 0.06f, 0.2f, kEdgeTile);
  edge.SetSharedMaterial(kit::Art("ground_edge"));
  edge.sortingOrder = 1;
}

void BuildTarget(engine::Scene& scene, engine::GameObject& section, glm::vec3 at, int look) {
  // One object: its picture and its trigger, so switching it off hides all of it.
  auto& target = kit::Sprite(scene, "Target", &section, kTargetArt[look % 4], {0.34f, 0.34f}, at,
                             {0.5f, 0.0f});
  target.SetTag(TargetTag);
  target.SetLayer(engine::Layers::IgnoreRaycast);
  kit::Box(target, {0.3f, 0.3f}, {0.0f, 0.15f}, true);
}

// Each animated decoration steps its own four strips with a cycler of its own, so every one
// starts at its own moment instead of all stepping in unison.
void BuildAnimatedDecor(engine::Scene& scene, engine::GameObject& section, glm::vec3 at, int look) {
  std::vector<engine::MaterialPtr> strips;
  for (const char* strip :
       {"decor_flag_strip", "decor_windmill_strip", "decor_beacon_strip", "decor_torch_strip"}) {
    strips.push_back(kit::NewArt(strip));
    strips.back()->SetTextureScale(ScrollTextureName, {0.25f, 1.0f});
  }
  auto& decor =
      kit::Sprite(scene, "Decor", &section, "decor_flag_strip", {0.45f, 0.9f}, at, {0.5f, 0.0f});
  decor.renderer()->SetMaterial(strips[static_cast<size_t>(look) % strips.size()]);
  decor.AddComponent<TextureFrameCycler>().materials = strips;
}

void BuildStillDecor(engine::Scene& scene, engine::GameObject& section, glm::vec3 at,
                     const std::vector<engine::MaterialPtr>& looks) {
  auto& decor =
      kit::Sprite(scene, "Decor", &section, "decor_bush", {0.6f, 0.6f}, at, {0.5f, 0.05f});
  decor.AddComponent<RandomAppearance>().materials = looks;
}

}  // namespace

engine::GameObject& BuildRock(engine::Scene& scene, engine::GameObject* parent, glm::vec3 at) {
  // Half buried: its solid part is a low dome with gentle sides that wheels roll over, lower
  // than a wheel's radius, so a rock slows the vehicle without turning it over.
  auto& rock =
      kit::Sprite(scene, "Rock", parent, "obstacle_rock", {0.5f, 0.25f}, at, {0.5f, 0.45f});
  rock.SetTag(ObstacleTag);
  auto& shape = rock.AddComponent<engine::PolygonCollider>();
  shape.polygons = {{{-0.25f, -0.03f},
                     {0.25f, -0.03f},
                     {0.16f, 0.045f},
                     {0.06f, 0.07f},
                     {-0.06f, 0.07f},
                     {-0.16f, 0.045f}}};
  return rock;
}

engine::GameObject& BuildWall(engine::Scene& scene, engine::GameObject* parent, glm::vec3 at) {
  auto& wall = kit::Sprite(scene, "Wall", parent, "obstacle_wall", {0.35f, 0.7f}, at, {0.5f, 0.0f});
  wall.SetTag(ObstacleTag);
  kit::Box(wall, {0.3f, 0.68f}, {0.0f, 0.34f});
  return wall;
}

std::vector<engine::MaterialPtr> MakeStillDecorLooks() {
  std::vector<engine::MaterialPtr> looks;
  for (const char* still : {"decor_cactus", "decor_bush", "decor_sign", "decor_rocks"}) {
    looks.push_back(kit::NewArt(still));
  }
  return looks;
}

engine::GameObject& BuildSection(engine::Scene& scene, int number, const SectionPlan& plan,
                                 const std::vector<engine::MaterialPtr>& stillLooks) {
  auto& section = scene.Create("Section" + std::to_string(number));
  section.transform().SetPosition({0.0f, kCourseHeight, 0.0f});
  BuildGround(scene, section, plan.profile);
  int count = 0;
  for (const CourseItem& item : plan.items) {
    const glm::vec2 base(item.x, plan.profile.HeightAt(item.x) + item.lift);
    switch (item.kind) {
      case Kind::Target:
        BuildTarget(scene, section, {base, kItemZ}, number + count);
        break;
      case Kind::Rock:
        BuildRock(scene, &section, {base, kItemZ});
        break;
      case Kind::Wall:
        BuildWall(scene, &section, {base, kItemZ});
        break;
      case Kind::AnimatedDecor:
        BuildAnimatedDecor(scene, section, {base, kDecorZ}, count);
        break;
      case Kind::StillDecor:
        BuildStillDecor(scene, section, {base, kDecorZ}, stillLooks);
        break;
    }
    ++count;
  }
  auto& end = scene.Create("End", &section);
  end.transform().SetLocalPosition({plan.profile.end().x, 0.0f, 0.0f});
  return section;
}

}  // namespace game
