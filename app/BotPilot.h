#pragma once

#include <glm/vec2.hpp>

namespace engine {
class World;
}

namespace game {

class VehicleController;

/// Drives the vehicle as a player would, through the tilt keys only. Before each frame it reads
/// the vehicle's pose, spin and the ground ahead; in the air it picks the key presses that land
/// the vehicle level with the ground, with as many flips as the airtime allows; on the ground
/// it keeps the vehicle in line with the slope. It never writes game state.
class BotPilot {
 public:
  /// Decides this frame's key presses and feeds them to the input.
  void Act(engine::World& world);

 private:
  struct Landing {
    float seconds = 0.0f;      // until the wheels meet the ground
    float groundAngle = 0.0f;  // radians, of the surface there
  };
  struct Plan {
    int direction = 0;  // +1 tilts back (left), -1 forward (right), 0 none
    int holdFrames = 0;
    int counterFrames = 0;
  };
  struct Outcome {
    int flips = 0;
    float error = 0.0f;  // degrees between the body and the ground at the landing
    float spin = 0.0f;   // radians per second left at the landing
  };

  Landing PredictLanding(const VehicleController& vehicle, glm::vec2 velocity) const;
  Plan BestPlan(const VehicleController& vehicle, const Landing& landing) const;
  Outcome Simulate(const Plan& plan, float angle, float spin, float tilt, int frames,
                   float groundAngle) const;
  int KeepLevel(const VehicleController& vehicle) const;
  void Press(int direction);

  int pressed_ = 0;
};

}  // namespace game
