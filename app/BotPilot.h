#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Object.h"

namespace engine {
class World;
}

namespace game {

class VehicleController;

/// Drives the vehicle as a player would, through the tilt keys only. Before each frame it reads
/// the vehicle's pose, spin and the ground ahead. In the air it plans, on a fixed grid of game
/// time and again at a fixed interval, how to turn before the landing it predicts: as many
/// flips as still meet the ground level, by whole turns or after a swing past the edge of the
/// flip quadrant. Each frame it then steers for the planned angle by where the body would come
/// to rest if it let go; on the ground it keeps the vehicle in line with the slope. It never
/// writes game state.
class BotPilot {
 public:
  /// Decides this frame's key presses and feeds them to the input.
  void Act(engine::World& world);

  /// The body's turning state: angle (radians), spin (radians per second), tilt control, the
  /// most spin the body is allowed, and its angular drag (spin lost per second, as a share).
  struct Motion {
    float angle = 0.0f;
    float spin = 0.0f;
    float tilt = 0.0f;
    float spinCap = 0.0f;
    float drag = 0.0f;
  };
  /// A way through the air: the angle to land at and the angle steered for on the way there.
  /// A route that dips first steers for the dip until the flip counter has begun a flip, then
  /// turns back.
  struct Route {
    float target = 0.0f;
    float aim = 0.0f;
    bool dips = false;
    float dip = 0.0f;
  };
  /// Where and when the flight meets the ground.
  struct Landing {
    float seconds = 0.0f;      // from now until the wheels touch
    glm::vec2 point{0.0f};     // on the ground below the body then
    float groundAngle = 0.0f;  // radians, of the surface there
  };

 private:
  VehicleController* FindVehicle(engine::World& world);
  Motion Observe(const VehicleController& vehicle);
  int AirKey(const VehicleController& vehicle, const Motion& now);
  void Plan(const VehicleController& vehicle, const Motion& now);
  Landing Foresee(const VehicleController& vehicle) const;
  Route ChooseRoute(const Motion& now) const;
  float SincePlan() const;
  void Press(int direction);

  engine::Ref<VehicleController> vehicle_;
  int pressed_ = 0;
  float angle_ = 0.0f;         // radians, counted on through every turn
  float wrappedAngle_ = 0.0f;  // the last angle read, within one turn
  bool flipArmed_ = true;      // the flip counter's state, followed from the angles seen
  glm::vec2 lastVelocity_{0.0f};
  float pendingSpin_ = 0.0f;     // added by the torque of frames since the last physics step
  float pendingSeconds_ = 0.0f;  // since the last physics step
  bool inFlight_ = false;
  double plannedAt_ = 0.0;  // game time
  Landing landing_;         // as foreseen by the last plan
  Route route_;             // on the same count as angle_
  bool dipping_ = false;
};

}  // namespace game
