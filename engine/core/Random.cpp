#include "engine/core/Random.h"

#include <sstream>

#include "engine/core/StateHash.h"

namespace engine {

namespace {

int IntBetween(std::mt19937& generator, int min, int max) {
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>((generator() * span) >> 32));
}

// 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
float UnitInclusive(std::mt19937& generator) {
  return static_cast<float>(generator() >> 8) / 16777215.0f;
}

}  // namespace

int Random::Range(int min, int max) {
  return IntBetween(generator_, min, max);
}

float Random::Range(float min, float max) {
  return min + (max - min) * UnitInclusive(generator_);
}

float Random::value() {
  return UnitInclusive(generator_);
}

void Random::AddStateTo(StateHash& hash) {
  std::ostringstream state;
  state << generator_;
  hash.Add(state.str());
}

float EngineRandom::Range(float min, float max) {
  return min + (max - min) * UnitInclusive(generator_);
}

int EngineRandom::Range(int min, int max) {
  return IntBetween(generator_, min, max);
}

}  // namespace engine
