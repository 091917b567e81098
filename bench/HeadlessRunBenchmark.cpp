// Frame times of the headless run: scripts, physics and, when a reader keeps frames, the
// frame's render list, with or without the bot pilot driving, as tests, demos and soak runs use
// it. The baseline is bare Box2D stepping the same course: the sections' ground, rocks, walls
// and targets laid end to end and the vehicle's body driving along it, at the engine's fixed
// step.
#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include "app/BotPilot.h"
#include "bench/RunFrames.h"
#include "engine/Scripting.h"
#include "hud/RunResults.h"
#include "scenes/CourseSections.h"
#include "state/SceneNames.h"

namespace {

// One round of a headless run's first frames; each round starts a fresh run.
constexpr int kOpeningFrames = 1200;
// Frames measured past the far distance in a run.
constexpr int kDistanceFrames = 300;
// A bot-driven run still short of the far distance after ten minutes of game time has failed.
constexpr int kMostFrames = 60 * 600;
constexpr int kRounds = 5;

b2Vec2 ToB2(glm::vec2 v) {
  return {v.x, v.y};
}

void AddBox(b2Body& body, glm::vec2 size, glm::vec2 center, float density, bool sensor) {
  b2PolygonShape box;
  box.SetAsBox(size.x * 0.5f, size.y * 0.5f, ToB2(center), 0.0f);
  b2FixtureDef def;
  def.shape = &box;
  def.density = sensor ? 0.0f : density;
  def.isSensor = sensor;
  body.CreateFixture(&def);
}

void AddPolygon(b2Body& body, const std::vector<glm::vec2>& points, float density, float friction) {
  std::vector<b2Vec2> corners;
  for (glm::vec2 p : points) corners.push_back(ToB2(p));
  b2PolygonShape polygon;
  polygon.Set(corners.data(), static_cast<int>(corners.size()));
  b2FixtureDef def;
  def.shape = &polygon;
  def.density = density;
  def.friction = friction;
  body.CreateFixture(&def);
}

b2Body& StaticAt(b2World& world, glm::vec2 at) {
  b2BodyDef def;
  def.position = ToB2(at);
  return *world.CreateBody(&def);
}

// A section's ground as the run builds it: a chain facing up, running right to left.
void AddGround(b2World& world, glm::vec2 origin, const game::CourseProfile& profile) {
  std::vector<b2Vec2> points;
  for (auto p = profile.points().rbegin(); p != profile.points().rend(); ++p) {
    points.push_back(ToB2(*p));
  }
  b2ChainShape chain;
  chain.CreateChain(points.data(), static_cast<int>(points.size()),
                    ToB2(profile.end() + glm::vec2(1.0f, 0.0f)), b2Vec2(-1.0f, 0.0f));
  b2FixtureDef def;
  def.shape = &chain;
  def.friction = 0.25f;
  StaticAt(world, origin).CreateFixture(&def);
}

void AddSection(b2World& world, glm::vec2 origin, const game::SectionPlan& plan) {
  using Kind = game::CourseItem::Kind;
  AddGround(world, origin, plan.profile);
  for (const game::CourseItem& item : plan.items) {
    const glm::vec2 at = origin + glm::vec2(item.x, plan.profile.HeightAt(item.x) + item.lift);
    if (item.kind == Kind::Rock) {
      AddPolygon(StaticAt(world, at),
                 {{-0.25f, -0.03f},
                  {0.25f, -0.03f},
                  {0.16f, 0.045f},
                  {0.06f, 0.07f},
                  {-0.06f, 0.07f},
                  {-0.16f, 0.045f}},
                 1.0f, 0.2f);
    } else if (item.kind == Kind::Wall) {
      AddBox(StaticAt(world, at), {0.3f, 0.68f}, {0.0f, 0.34f}, 1.0f, false);
    } else if (item.kind == Kind::Target) {
      AddBox(StaticAt(world, at), {0.3f, 0.3f}, {0.0f, 0.15f}, 1.0f, true);
    }
  }
}

// The vehicle's body: chassis, roll cage and two wheels, as the run scene builds it.
b2Body& AddVehicle(b2World& world) {
  constexpr float kPixel = 1.0f / 600.0f;
  auto bodyPixel = [](float x, float y) {
    return glm::vec2((x - 256.0f) * kPixel, (128.0f - y) * kPixel);
  };
  b2BodyDef def;
  def.type = b2_dynamicBody;
  def.position = b2Vec2(2.0f, game::kCourseHeight + 0.6f);
  def.linearDamping = 0.05f;
  def.angularDamping = 5.0f;
  def.allowSleep = false;
  b2Body& body = *world.CreateBody(&def);
  AddBox(body, {0.72f, 0.14f}, {0.0f, -0.05f}, 2.0f, false);
  AddPolygon(body,
             {bodyPixel(196, 118), bodyPixel(204, 50), bodyPixel(220, 42), bodyPixel(300, 28),
              bodyPixel(312, 30), bodyPixel(346, 116)},
             0.3f, 10.0f);
  for (float side : {-1.0f, 1.0f}) {
    b2CircleShape wheel;
    wheel.m_radius = 0.12f;
    wheel.m_p = b2Vec2(side * 128.0f * kPixel, -96.0f * kPixel);
    b2FixtureDef wheelDef;
    wheelDef.shape = &wheel;
    wheelDef.density = 1.0f;
    wheelDef.friction = 0.15f;
    body.CreateFixture(&wheelDef);
  }
  return body;
}

// The course's sections end to end from the start, and the vehicle at its starting place.
b2Body& BuildBareCourse(b2World& world) {
  glm::vec2 origin(0.0f, game::kCourseHeight);
  engine::Random::InitState(1);
  for (const game::SectionPlan& plan : game::CourseSectionPlans(game::DrawCourseSeed())) {
    AddSection(world, origin, plan);
    origin.x += plan.profile.end().x;
  }
  return AddVehicle(world);
}

// The run's drive with no upgrades bought: a speed that climbs at the first stage's
// acceleration to the top speed while the vehicle touches something, and in every step a pull
// towards it for each contact, as the vehicle's script gives it.
constexpr float kBareAcceleration = 3.0f;
constexpr float kBareTopSpeed = 7.5f;
constexpr float kBareDriveGain = 300.0f;

bool Touches(const b2Body& body) {
  for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
    if (edge->contact->IsTouching()) return true;
  }
  return false;
}

void PullTowards(b2Body& body, float speed, float step) {
  for (const b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) {
    if (!edge->contact->IsTouching()) continue;
    const float pull = (speed - body.GetLinearVelocity().x) * kBareDriveGain * step;
    body.ApplyForceToCenter(b2Vec2(pull * body.GetMass(), 0.0f), true);
  }
}

// The engine's physics of one 1/60 s frame with the vehicle driving along the course: fixed
// steps of 0.02 s from an accumulator, the drive applied before each step.
void BM_BareBox2dCourseFrame(benchmark::State& state) {
  b2World world(b2Vec2(0.0f, -game::kGravity));
  b2Body& vehicle = BuildBareCourse(world);
  const float step = engine::Time::fixedDeltaTime();
  double accumulator = 0.0;
  float speed = 0.0f;
  for (auto _ : state) {
    if (Touches(vehicle)) speed = std::min(speed + kBareAcceleration / 60.0f, kBareTopSpeed);
    accumulator += 1.0 / 60.0;
    while (accumulator >= step) {
      PullTowards(vehicle, speed, step);
      world.Step(step, 8, 3);
      accumulator -= step;
    }
  }
  state.counters["x_end"] = vehicle.GetPosition().x;
}

const engine::GameObject* Named(const engine::World& world, const std::string& name) {
  for (const auto& object : world.objects()) {
    if (object->name() == name) return object.get();
  }
  return nullptr;
}

template <class T>
const T* Find(const engine::World& world) {
  for (const auto& object : world.objects()) {
    if (const T* found = object->GetComponent<T>()) return found;
  }
  return nullptr;
}

int Crashes(const engine::HeadlessBackend& backend) {
  const auto& sounds = backend.sounds();
  return static_cast<int>(std::count_if(sounds.begin(), sounds.end(),
                                        [](const auto& sound) { return sound.clip == "crash"; }));
}

// The first frames of a run, with nobody or the bot at the controls, with or without a reader
// keeping every frame's render list (as tests do). The vehicle must be driving to the end: a
// crash or the run's end spoils the round.
void BM_HeadlessRunOpening(benchmark::State& state) {
  bench::HeadlessGame game(11);
  if (state.range(0) != 0) game.KeepFrames();
  const bool drive = state.range(1) != 0;
  game::BotPilot bot;
  game.engine().LoadScene(game::RunScene);
  double vertices = 0.0;
  for (auto _ : state) {
    if (drive) bot.Act(game.engine().world());
    game.engine().RunFrame();
    for (const engine::CameraPass& pass : game.backend().lastFrame().passes) {
      for (const engine::DrawItem& item : pass.items) vertices += item.vertices.size();
    }
  }
  const engine::World& world = game.engine().world();
  if (Crashes(game.backend()) > 0 || Find<game::RunResults>(world)->runOver) {
    state.SkipWithError("the vehicle stopped driving");
  }
  state.counters["vertices"] = benchmark::Counter(vertices, benchmark::Counter::kAvgIterations);
  state.counters["x_end"] = Named(world, "Vehicle")->transform().position().x;
}

// Frame by frame, the seconds a bot-driven run spends in frames begun before a distance and
// in frames begun past another, once it has run a number of frames past that one.
struct CostOverDistance {
  double nearSeconds = 0.0, farSeconds = 0.0;
  int nearFrames = 0, farFrames = 0;
};

CostOverDistance RunOverDistance(float near, float far, int farFrames) {
  bench::HeadlessGame game(11);
  game::BotPilot bot;
  game.engine().LoadScene(game::RunScene);
  const engine::GameObject* vehicle = Named(game.engine().world(), "Vehicle");
  CostOverDistance cost;
  for (int frame = 0; frame < kMostFrames && cost.farFrames < farFrames; ++frame) {
    const float x = vehicle->transform().position().x;
    const auto start = std::chrono::steady_clock::now();
    bot.Act(game.engine().world());
    game.engine().RunFrame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (x < near) {
      cost.nearSeconds += seconds;
      ++cost.nearFrames;
    } else if (x >= far) {
      cost.farSeconds += seconds;
      ++cost.farFrames;
    }
  }
  return cost;
}

// Whether a frame costs more the farther the run has gone: each round is one bot-driven run;
// its time is that of a frame past x = 400, beside that of a frame before x = 100.
void BM_HeadlessRunCostOverDistance(benchmark::State& state) {
  CostOverDistance cost;
  for (auto _ : state) {
    cost = RunOverDistance(100.0f, 400.0f, kDistanceFrames);
    if (cost.farFrames < kDistanceFrames) state.SkipWithError("the bot fell short");
    state.SetIterationTime(cost.farSeconds / cost.farFrames);
  }
  const double near = cost.nearSeconds / cost.nearFrames, far = cost.farSeconds / cost.farFrames;
  state.counters["before_x100_us"] = near * 1e6;
  state.counters["past_x400_us"] = far * 1e6;
  state.counters["ratio"] = far / near;
}

void BM_HeadlessRunFrame(benchmark::State& state) {
  bench::HeadlessGame game(11);
  game::BotPilot bot;
  const bool drive = state.range(0) != 0;
  int frames = 0;
  for (auto _ : state) {
    // A new run every 90 s of game time, so every frame is one of a run in progress.
    if (frames++ % 5400 == 0) game.engine().LoadScene(game::RunScene);
    if (drive) bot.Act(game.engine().world());
    game.engine().RunFrame();
  }
}

double Fastest(const std::vector<double>& rounds) {
  return *std::min_element(rounds.begin(), rounds.end());
}

void OpeningRounds(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(kOpeningFrames)
      ->Repetitions(kRounds)
      ->ComputeStatistics("min", Fastest)
      ->Unit(benchmark::kMicrosecond);
}

void DistanceRounds(benchmark::internal::Benchmark* benchmark) {
  benchmark->Iterations(1)
      ->Repetitions(kRounds)
      ->UseManualTime()
      ->ComputeStatistics("min", Fastest)
      ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_HeadlessRunFrame)->Arg(0)->Arg(1)->ArgNames({"bot"})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareBox2dCourseFrame)->Apply(OpeningRounds);
BENCHMARK(BM_HeadlessRunOpening)
    ->Args({0, 0})
    ->Args({0, 1})
    ->Args({1, 0})
    ->ArgNames({"kept", "bot"})
    ->Apply(OpeningRounds);
BENCHMARK(BM_HeadlessRunCostOverDistance)->Apply(DistanceRounds);

}  // namespace
