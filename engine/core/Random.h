#pragma once

#include <cstdint>
#include <random>

namespace engine {

class StateHash;

/// The scripts' random numbers: one seedable generator, used by nothing else, so that the
/// sequence depends only on the seed and the scripts' own calls.
class Random {
 public:
  /// Restarts the sequence from a seed.
  static void InitState(uint32_t seed) { generator_.seed(seed); }
  /// A whole number from min (included) to max (excluded); min when the range is empty.
  static int Range(int min, int max);
  /// A number from min to max, both ends included.
  static float Range(float min, float max);
  /// A number from 0 to 1, both ends included.
  static float value();
  /// Adds where the sequence stands.
  static void AddStateTo(StateHash& hash);

 private:
  static inline std::mt19937 generator_{1};
};

/// The engine's own randomness (particle spread, lifetimes), apart from the scripts' sequence.
class EngineRandom {
 public:
  static void InitState(uint32_t seed) { generator_.seed(seed); }
  static float Range(float min, float max);
  static int Range(int min, int max);

 private:
  static inline std::mt19937 generator_{7};
};

}  // namespace engine
