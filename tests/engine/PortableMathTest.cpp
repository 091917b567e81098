// SPDX-License-Identifier: MIT
// The simulation's own transcendental functions: within an ulp of the true value, the C
// library's answers at the edges, and the same bits in every build (a checksum of a sweep that
// every build of the tests must reproduce).
#include "engine/core/PortableMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>

namespace {

using engine::PortableMath;

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kPi = 3.14159265358979f;

uint32_t Bits(float value) {
  uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

// Floats in order as integers, so that the distance between two is their count of ulps.
int64_t Ordered(float value) {
  const auto bits = static_cast<int32_t>(Bits(value));
  return bits < 0 ? static_cast<int64_t>(INT32_MIN) - bits : bits;
}

struct Sweep {
  const char* name;
  std::function<float(float)> ours;
  std::function<long double(long double)> exact;
  float from;
  float to;
};

const Sweep kSweeps[] = {
    {"sin", PortableMath::Sin, [](long double x) { return sinl(x); }, -1000.0f, 1000.0f},
    {"cos", PortableMath::Cos, [](long double x) { return cosl(x); }, -1000.0f, 1000.0f},
    {"tan", PortableMath::Tan, [](long double x) { return tanl(x); }, -20.0f, 20.0f},
    {"asin", PortableMath::Asin, [](long double x) { return asinl(x); }, -1.0f, 1.0f},
    {"acos", PortableMath::Acos, [](long double x) { return acosl(x); }, -1.0f, 1.0f},
    {"atan2 of y", [](float y) { return PortableMath::Atan2(y, -1.3f); },
     [](long double y) { return atan2l(y, -1.3L); }, -60.0f, 60.0f},
    {"atan2 of x", [](float x) { return PortableMath::Atan2(0.7f, x); },
     [](long double x) { return atan2l(0.7L, x); }, -60.0f, 60.0f},
    {"exp", PortableMath::Exp, [](long double x) { return expl(x); }, -100.0f, 88.0f},
};

constexpr int kSteps = 200000;

float SweepPoint(const Sweep& sweep, int i) {
  return sweep.from + (sweep.to - sweep.from) * (static_cast<float>(i) / kSteps);
}

TEST(PortableMathTest, EveryFunctionIsWithinAnUlpOfTheTrueValue) {
  for (const Sweep& sweep : kSweeps) {
    SCOPED_TRACE(sweep.name);
    int64_t worst = 0;
    for (int i = 0; i <= kSteps; ++i) {
      const float x = SweepPoint(sweep, i);
      const auto exact = static_cast<float>(sweep.exact(x));
      worst = std::max(worst, std::abs(Ordered(sweep.ours(x)) - Ordered(exact)));
    }
    EXPECT_LE(worst, 1);
  }
}

TEST(PortableMathTest, EdgesGiveTheCLibrarysAnswers) {
  EXPECT_EQ(Bits(PortableMath::Sin(-0.0f)), Bits(-0.0f));
  EXPECT_EQ(PortableMath::Cos(0.0f), 1.0f);
  EXPECT_EQ(PortableMath::Asin(1.0f), kPi / 2);
  EXPECT_EQ(PortableMath::Acos(-1.0f), kPi);
  EXPECT_EQ(PortableMath::Acos(1.0f), 0.0f);
  EXPECT_EQ(PortableMath::Exp(0.0f), 1.0f);
  EXPECT_EQ(PortableMath::Exp(100.0f), kInf);
  EXPECT_EQ(PortableMath::Exp(-200.0f), 0.0f);
  EXPECT_EQ(PortableMath::Exp(-kInf), 0.0f);
  for (const float bad : {kInf, -kInf, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_TRUE(std::isnan(PortableMath::Sin(bad)));
    EXPECT_TRUE(std::isnan(PortableMath::Cos(bad)));
    EXPECT_TRUE(std::isnan(PortableMath::Tan(bad)));
  }
  EXPECT_TRUE(std::isnan(PortableMath::Asin(1.0001f)));
  EXPECT_TRUE(std::isnan(PortableMath::Acos(-1.0001f)));
  EXPECT_TRUE(std::isnan(PortableMath::Exp(std::numeric_limits<float>::quiet_NaN())));

  // atan2 at zeros and infinities, against the C library's.
  const float edges[] = {0.0f, -0.0f, 1.0f, -1.0f, kInf, -kInf};
  for (const float y : edges) {
    for (const float x : edges) {
      EXPECT_EQ(Bits(PortableMath::Atan2(y, x)), Bits(std::atan2(y, x))) << y << ", " << x;
    }
  }
  EXPECT_TRUE(std::isnan(PortableMath::Atan2(std::numeric_limits<float>::quiet_NaN(), 1.0f)));
}

// The point of these functions: whatever compiled them, the same bits. The checksum was taken
// once; a build that gets another has changed how runs play.
TEST(PortableMathTest, EveryBuildGetsTheSameBits) {
  uint64_t hash = 1469598103934665603u;
  for (const Sweep& sweep : kSweeps) {
    for (int i = 0; i <= kSteps; ++i) {
      hash = (hash ^ Bits(sweep.ours(SweepPoint(sweep, i)))) * 1099511628211u;
    }
  }
  // Far outside the angles a game meets, too.
  for (float x = 1e7f; x < 1e30f; x *= 1.37f) {
    hash = (hash ^ Bits(PortableMath::Sin(x)) ^ Bits(PortableMath::Cos(-x))) * 1099511628211u;
  }
  EXPECT_EQ(hash, 1446078652956434922u);
}

}  // namespace
