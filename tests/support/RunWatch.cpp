/*
 * Plays a run frame by frame and turns what it sees into figures. WatchRun steps the engine and
 * calls a Watcher around each frame; the Watcher reads the vehicle, the camera and the flip
 * counter, and adds log scripts to the sensors and wheels to catch contacts made inside a frame.
 * Landings that earned fuel and crashes are instead counted at the end from the sounds played
 * since the start. The run scene must be loaded beforehand, because the Watcher looks up its
 * objects and scripts when it is made and throws if one is missing.
 */
#include "tests/support/RunWatch.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <sstream>

#include "app/BotPilot.h"
#include "engine/Scripting.h"
#include "hud/RunResults.h"
#include "run/FlipCounter.h"
#include "run/VehicleController.h"

namespace testing_support {

namespace {

constexpr float kClearance = 0.5f;       // a flight higher than this is a jump
constexpr float kRecoverSeconds = 1.0f;  // after a rock hit, back on both wheels by then
constexpr float kCrashUpright = 60.0f;   // degrees within which a rock must not crash
constexpr float kRecoveredUpright = 45.0f;
constexpr float kLandingWatchSeconds = 0.3f;
constexpr float kViewMargin = 0.05f;  // world units inside the view's edges

// Degrees the vehicle is turned away from upright, 0 to 180.
float TiltFromUpright(const engine::Transform& transform) {
  // Angles past 180 are taken the short way round: 350 becomes -10, a tilt of 10 degrees.
  const float z = transform.eulerAngles().z;
  return std::abs(z > 180.0f ? z - 360.0f : z);
}

// Counts the rocks entering a sensor and how far from upright the vehicle was at each.
class RockLog : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "RockLog"; }
  void OnTriggerEnter(engine::Collider& other) override {
    if (other.gameObject().name() != "Rock") return;
    ++rocks;
    if (TiltFromUpright(transform()) < kCrashUpright) ++uprightRocks;
  }
  int rocks = 0;
  int uprightRocks = 0;
};

// Keeps the last frame in which its object's collider touched anything.
class TouchLog : public engine::Behaviour {
 public:
  std::string_view TypeName() const override { return "TouchLog"; }
  void OnCollisionEnter(const engine::Collision&) override { Touch(); }
  void OnCollisionStay(const engine::Collision&) override { Touch(); }
  // A frame may run no physics step, so a touch counts for the frame after it too.
  bool touching() const { return engine::Time::frameCount() - lastFrame <= 1; }

 private:
  void Touch() { lastFrame = engine::Time::frameCount(); }
  // Far enough back that a wheel does not count as touching at frame 0, where the difference is
  // 100.
  int lastFrame = -100;
};

engine::GameObject& Named(engine::World& world, const std::string& name) {
  for (const auto& object : world.objects()) {
    if (object->name() == name) return *object;
  }
  throw std::logic_error("the run scene has no object named " + name);
}

template <class T>
T& Script(engine::World& world) {
  for (const auto& object : world.objects()) {
    if (T* found = object->GetComponent<T>()) return *found;
  }
  throw std::logic_error("the run scene has no such script");
}

bool InView(const engine::Camera& camera, glm::vec2 point) {
  const glm::vec3 centre = camera.transform().position();
  // The orthographic size is half the height of the view. With a size of 5 and an aspect of 2, a
  // point may lie up to 4.95 above or below the centre and 9.95 to either side.
  const float halfHeight = camera.orthographicSize - kViewMargin;
  const float halfWidth = camera.orthographicSize * engine::Camera::aspect() - kViewMargin;
  return std::abs(point.x - centre.x) < halfWidth && std::abs(point.y - centre.y) < halfHeight;
}

int CountSounds(const engine::HeadlessBackend& backend, size_t from, const char* clip) {
  const auto& sounds = backend.sounds();
  return static_cast<int>(std::count_if(sounds.begin() + static_cast<long>(from), sounds.end(),
                                        [&](const auto& sound) { return sound.clip == clip; }));
}

// Follows one run frame by frame.
class Watcher {
 public:
  // Adds the log scripts to the scene's own objects and keeps references to them, so the world and
  // the figures must outlive the watcher and the scene must not change while it is in use.
  Watcher(engine::World& world, RunFigures& figures)
      : figures_(figures),
        vehicle_(Script<game::VehicleController>(world)),
        results_(Script<game::RunResults>(world)),
        hitRocks_(Named(world, "HitSensor").AddComponent<RockLog>()),
        crashRocks_(Named(world, "CrashSensor").AddComponent<RockLog>()),
        wheelA_(Named(world, "WheelA").AddComponent<TouchLog>()),
        wheelB_(Named(world, "WheelB").AddComponent<TouchLog>()) {}

  bool resultsShown() const { return results_.resultsShown; }

  void BeforeFrame() { combo_ = game::FlipCounter::FlipCombo; }

  void AfterFrame(float frameSeconds) {
    // Rounded up to whole frames: at 0.04 s a frame, 7.5 becomes 8.
    landingWatchFrames_ = static_cast<size_t>(std::ceil(kLandingWatchSeconds / frameSeconds));
    ++figures_.frames;
    // Only growth counts. A combo going from 1 to 2 adds one flip, while a reset from 2 to 0 adds
    // nothing rather than taking two away.
    figures_.flips += std::max(0, game::FlipCounter::FlipCombo - combo_);
    const glm::vec3 at = vehicle_.transform().position();
    figures_.distance = at.x;
    figures_.lowestY = std::min(figures_.lowestY, at.y);
    // WatchView must run before WatchFlight, which uses the height and the view entry of this same
    // frame.
    WatchView(at);
    WatchFlight();
    if (vehicle_.airborne && landed_) figures_.airSeconds += frameSeconds;
    WatchRocks(frameSeconds);
  }

 private:
  void WatchView(glm::vec3 at) {
    engine::RaycastHit hit{};
    const bool ground = engine::Physics::Raycast(engine::Ray{at, {0.0f, -1.0f, 0.0f}}, hit,
                                                 engine::Mathf::Infinity);
    const engine::Camera& camera = *engine::Camera::main();
    const bool seen =
        ground && InView(camera, glm::vec2(at)) && InView(camera, glm::vec2(hit.point));
    ++figures_.framesWatched;
    if (seen) ++figures_.framesInView;
    recentView_.push_back(seen);
    if (recentView_.size() > landingWatchFrames_) recentView_.pop_front();
    // With no ground below, the height counts as 0, so such a frame cannot make a flight a jump.
    height_ = ground ? hit.distance : 0.0f;
  }

  // The drop onto the course at the start is not a flight.
  void WatchFlight() {
    const bool airborne = vehicle_.airborne && landed_;
    landed_ = landed_ || !vehicle_.airborne;
    if (airborne && !wasAirborne_) {
      // Kept from the first airborne frame, since only later does the height show whether this
      // flight is a jump.
      takeOffSpeed_ = vehicle_.gameObject().rigidbody()->velocity().x;
      flightHigh_ = false;
    }
    if (airborne && height_ > kClearance && !flightHigh_) {
      flightHigh_ = true;
      // The jump count grows at touchdown, so it is still 0 throughout the first high flight.
      if (figures_.jumps == 0) figures_.firstJumpSpeed = takeOffSpeed_;
    }
    // A jump counts when it lands, so one still in the air when the watching stops is left out.
    if (!airborne && wasAirborne_ && flightHigh_) {
      ++figures_.jumps;
      flightHigh_ = false;
      // The window already includes the touchdown frame, as WatchView has added it.
      if (std::find(recentView_.begin(), recentView_.end(), false) != recentView_.end()) {
        ++figures_.landingsOutOfView;
      }
    }
    // Stored last, because the take-off and touchdown checks above compare with the frame before.
    wasAirborne_ = airborne;
  }

  void WatchRocks(float frameSeconds) {
    // The log holds a running total, so the difference from seenRocks_ is the number of new hits,
    // and each starts a wait of its own.
    for (int i = seenRocks_; i < hitRocks_.rocks; ++i) pendingRecoveries_.push_back(0.0f);
    seenRocks_ = hitRocks_.rocks;
    figures_.rockHits = hitRocks_.rocks;
    figures_.rockCrashes = crashRocks_.uprightRocks;
    const bool recovered = TiltFromUpright(vehicle_.transform()) < kRecoveredUpright &&
                           wheelA_.touching() && wheelB_.touching();
    // One recovery settles all open waits. It comes before they grow, so a hit that leaves the
    // vehicle upright on both wheels is settled in the same frame.
    if (recovered) pendingRecoveries_.clear();
    for (float& waited : pendingRecoveries_) waited += frameSeconds;
    // With frames of 0.25 s a wait reaches 1.0 on the fourth frame, which is still in time, and
    // 1.25 on the fifth, which makes it a tumble. Erasing it afterwards keeps it from being
    // counted again.
    const auto late = std::remove_if(pendingRecoveries_.begin(), pendingRecoveries_.end(),
                                     [](float waited) { return waited > kRecoverSeconds; });
    figures_.rockTumbles += static_cast<int>(pendingRecoveries_.end() - late);
    pendingRecoveries_.erase(late, pendingRecoveries_.end());
  }

  RunFigures& figures_;
  game::VehicleController& vehicle_;
  game::RunResults& results_;
  RockLog& hitRocks_;
  RockLog& crashRocks_;
  TouchLog& wheelA_;
  TouchLog& wheelB_;
  // AfterFrame sets this anew before each use.
  size_t landingWatchFrames_ = 18;
  std::deque<bool> recentView_;
  std::vector<float> pendingRecoveries_;
  int seenRocks_ = 0;
  int combo_ = 0;
  float height_ = 0.0f;
  // Turns true at the first frame on the ground and stays so.
  bool landed_ = false;
  bool wasAirborne_ = false;
  bool flightHigh_ = false;
  float takeOffSpeed_ = 0.0f;
};

}  // namespace

std::string RunFigures::Line() const {
  std::ostringstream line;
  line.setf(std::ios::fixed);
  line.precision(1);
  // The max in the view share gives 0% instead of a division by zero when no frame was watched.
  line << "distance=" << distance << " frames=" << frames << (ended ? "" : " (not ended)")
       << " flips=" << flips << " jumps=" << jumps << " graded=" << gradedLandings
       << " crashes=" << crashes << " rocks=" << rockHits << " tumbles=" << rockTumbles
       << " rockCrashes=" << rockCrashes << " inView="
       << 100.0f * static_cast<float>(framesInView) / static_cast<float>(std::max(1, framesWatched))
       << "% air=" << airSeconds << "s landingsOutOfView=" << landingsOutOfView
       << " lowestY=" << lowestY << " firstJumpSpeed=" << firstJumpSpeed;
  return line.str();
}

RunFigures WatchRun(engine::Engine& engine, const engine::HeadlessBackend& backend, bool bot,
                    int frameLimit) {
  RunFigures figures;
  const size_t soundsBefore = backend.sounds().size();
  Watcher watcher(engine.world(), figures);
  game::BotPilot pilot;
  for (int frame = 0; frame < frameLimit; ++frame) {
    if (bot) pilot.Act(engine.world());
    watcher.BeforeFrame();
    engine.RunFrame();
    // The frame that brings up the results is not passed to AfterFrame, so it adds nothing to the
    // frame, distance or flight figures.
    if (watcher.resultsShown()) {
      figures.ended = true;
      break;
    }
    watcher.AfterFrame(engine::Time::unscaledDeltaTime());
  }
  // Sounds from that last frame do count here, as the list is read after the loop.
  figures.gradedLandings = CountSounds(backend, soundsBefore, "landing");
  figures.crashes = CountSounds(backend, soundsBefore, "crash");
  return figures;
}

}  // namespace testing_support
