#include "run/GhostRun.h"

#include <algorithm>
#include <cmath>

#include "state/Names.h"

namespace game {

namespace {

// Half the buggy's drawn length: out of view once its middle is this far past the edge.
constexpr float kGhostHalfLength = 0.43f;
// The arrow's size and its gap from the edge, as fractions of the view's half height, so that
// it keeps its size on the screen as the view widens.
constexpr float kMarkerSize = 0.12f;
constexpr float kMarkerGap = 0.06f;

// The turn from one angle to another the short way round, in degrees.
float ShortTurn(float from, float to) {
  return std::remainder(to - from, 360.0f);
}

}  // namespace

void GhostRun::Update() {
  ToggleOnKey();
}

void GhostRun::LateUpdate() {
  runSeconds_ += engine::Time::deltaTime();
  FollowBestRun();
  MarkWhenOutOfView();
}

void GhostRun::ToggleOnKey() {
  if (!engine::Input::GetKeyDown(GhostKey)) return;
  Shown = !Shown;
  if (ShownChanged) ShownChanged(Shown);
}

void GhostRun::FollowBestRun() {
  const bool shown = Shown && !BestRunPoses.empty();
  if (ghost->active() != shown) ghost->SetActiveRecursively(shown);
  if (!shown) return;
  const Pose pose = PoseAt(runSeconds_);
  ghost->transform().SetPosition({pose.x, pose.y, ghost->transform().position().z});
  ghost->transform().SetEulerAngles({0.0f, 0.0f, pose.angle});
}

// Before the first pose and after the last the ghost holds still there.
GhostRun::Pose GhostRun::PoseAt(double seconds) const {
  const auto later =
      std::upper_bound(BestRunPoses.begin(), BestRunPoses.end(), seconds,
                       [](double at, const Pose& pose) { return at < pose.seconds; });
  if (later == BestRunPoses.begin()) return BestRunPoses.front();
  if (later == BestRunPoses.end()) return BestRunPoses.back();
  const Pose& before = *(later - 1);
  const auto f = static_cast<float>((seconds - before.seconds) / (later->seconds - before.seconds));
  return {static_cast<float>(seconds), before.x + (later->x - before.x) * f,
          before.y + (later->y - before.y) * f,
          before.angle + ShortTurn(before.angle, later->angle) * f};
}

void GhostRun::MarkWhenOutOfView() {
  const engine::Camera* view = engine::Camera::main();
  const glm::vec3 middle = view ? view->transform().position() : glm::vec3(0.0f);
  const float halfHeight = view ? view->orthographicSize : 0.0f;
  const float halfWidth = halfHeight * engine::Camera::aspect();
  const float offset = ghost->transform().position().x - middle.x;
  const bool out = view && ghost->active() && std::abs(offset) > halfWidth + kGhostHalfLength;
  aheadMarker->SetActive(out && offset > 0.0f);
  behindMarker->SetActive(out && offset < 0.0f);
  if (!out) return;
  const float size = kMarkerSize * halfHeight;
  const float inset = halfWidth - (size / 2 + kMarkerGap * halfHeight);
  const float reach = halfHeight - (size / 2 + kMarkerGap * halfHeight);
  engine::GameObject& marker = offset > 0.0f ? *aheadMarker : *behindMarker;
  marker.transform().SetPosition(
      {middle.x + (offset > 0.0f ? inset : -inset),
       std::clamp(ghost->transform().position().y, middle.y - reach, middle.y + reach),
       marker.transform().position().z});
  marker.transform().SetLocalScale({size, size, 1.0f});
}

}  // namespace game
