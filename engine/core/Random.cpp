#include "engine/core/Random.h"

#include "engine/core/StateHash.h"

namespace engine {

namespace {

constexpr int kNumbersHashed = 4;

int IntBetween(std::mt19937& generator, int min, int max) {
  // An empty range returns without drawing, so the sequence does not advance.
  if (max <= min) return min;
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  // Scales the draw and keeps the high bits: for 1 to 7, a draw of 2^31 gives 6 * 2^31 >> 32 = 3,
  // so 4.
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

// The next numbers of a copy tell where the sequence stands, and unlike the generator's text
// form, which C++ libraries write each their own way, they are the same everywhere.
void Random::AddStateTo(StateHash& hash) {
  std::mt19937 copy = generator_;
  for (int i = 0; i < kNumbersHashed; ++i) hash.Add(uint64_t{copy()});
}

float EngineRandom::Range(float min, float max) {
  return min + (max - min) * UnitInclusive(generator_);
}

int EngineRandom::Range(int min, int max) {
  return IntBetween(generator_, min, max);
}

}  // namespace engine
