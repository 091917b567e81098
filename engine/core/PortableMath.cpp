// SPDX-License-Identifier: MIT
#include "engine/core/PortableMath.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>

namespace engine {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kPi = 3.141592653589793;
constexpr double kHalfPi = 1.5707963267948966;
constexpr double kQuarterPi = 0.7853981633974483;
constexpr double kTwoOverPi = 0.6366197723675814;
// pi/2 in two parts: the first has its low 28 bits clear, so that its product with a
// quadrant count below 2^28 is exact, and the second holds the rest to 1e-24.
constexpr double kHalfPiHigh = 1.5707963109016418;
constexpr double kHalfPiLow = 1.5893254773528196e-08;
// ln 2 in two parts, the same way.
constexpr double kLn2High = 0.6931471803691238;
constexpr double kLn2Low = 1.9082149292705877e-10;
constexpr double kInvLn2 = 1.4426950408889634;
// Past these, a float's exp is infinite or 0.
constexpr double kExpOverflow = 88.72283935546875;
constexpr double kExpUnderflow = -103.97208404541016;

// The Taylor series of sin r / r and cos r in powers of r², which within pi/4 are good to 1e-11,
// far below a float's last bit (6e-8), and of atan t / t, good to 1e-13 for t below 0.2.
constexpr double kSinTerms[] = {1.0,         -1.0 / 6,     1.0 / 120,
                                -1.0 / 5040, 1.0 / 362880, -1.0 / 39916800};
constexpr double kCosTerms[] = {1.0,         -1.0 / 2,       1.0 / 24,       -1.0 / 720,
                                1.0 / 40320, -1.0 / 3628800, 1.0 / 479001600};
constexpr double kAtanTerms[] = {1.0,     -1.0 / 3,  1.0 / 5,  -1.0 / 7,
                                 1.0 / 9, -1.0 / 11, 1.0 / 13, -1.0 / 15};

// The sum of terms[i] z^i, highest first.
template <size_t N>
double Polynomial(double z, const double (&terms)[N]) {
  double sum = terms[N - 1];
  for (size_t i = N - 1; i-- > 0;) sum = terms[i] + z * sum;
  return sum;
}

double SinNear(double r) {
  return r * Polynomial(r * r, kSinTerms);
}

double CosNear(double r) {
  return Polynomial(r * r, kCosTerms);
}

// An angle as r within pi/4 of a multiple of pi/2, and which quarter turn (0-3) that is.
struct Reduced {
  double r;
  int quarter;
};

// n mod 4 of a whole number n. Past 2^53 every double is even, past 2^54 a multiple of 4.
int QuarterOf(double n) {
  if (std::fabs(n) < 0x1p53) return static_cast<int>(static_cast<int64_t>(n) & 3);
  return std::fabs(n) < 0x1p54 && std::fmod(n, 4.0) != 0.0 ? 2 : 0;
}

Reduced Reduce(double x) {
  if (std::fabs(x) <= kQuarterPi) return {x, 0};
  const double n = std::floor(x * kTwoOverPi + 0.5);
  const double r = (x - n * kHalfPiHigh) - n * kHalfPiLow;
  return {r, QuarterOf(n)};
}

double SinOf(const Reduced& a) {
  switch (a.quarter) {
    case 0:
      return SinNear(a.r);
    case 1:
      return CosNear(a.r);
    case 2:
      return -SinNear(a.r);
    default:
      return -CosNear(a.r);
  }
}

double CosOf(const Reduced& a) {
  switch (a.quarter) {
    case 0:
      return CosNear(a.r);
    case 1:
      return -SinNear(a.r);
    case 2:
      return -CosNear(a.r);
    default:
      return SinNear(a.r);
  }
}

// atan of t in [0, 1]: two halvings of the angle (atan t = 2 atan(t / (1 + sqrt(1 + t²))))
// bring t below 0.2, where the series is good.
double AtanUnit(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  return 4.0 * t * Polynomial(t * t, kAtanTerms);
}

double Atan2Of(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const double ax = std::fabs(x);
  const double ay = std::fabs(y);
  double angle;
  if (std::isinf(ax) && std::isinf(ay)) {
    angle = kQuarterPi;
  } else if (ay <= ax) {
    angle = ax == 0.0 ? 0.0 : AtanUnit(ay / ax);
  } else {
    angle = kHalfPi - AtanUnit(ax / ay);
  }
  if (std::signbit(x)) angle = kPi - angle;
  return std::copysign(angle, y);
}

// sqrt(1 - v²), the leg of the triangle whose hypotenuse is 1, without cancelling near 1.
double Leg(double v) {
  return std::sqrt((1.0 - v) * (1.0 + v));
}

}  // namespace

float PortableMath::Sin(float radians) {
  if (!std::isfinite(radians)) return static_cast<float>(kNaN);
  return static_cast<float>(SinOf(Reduce(radians)));
}

float PortableMath::Cos(float radians) {
  if (!std::isfinite(radians)) return static_cast<float>(kNaN);
  return static_cast<float>(CosOf(Reduce(radians)));
}

float PortableMath::Tan(float radians) {
  if (!std::isfinite(radians)) return static_cast<float>(kNaN);
  const Reduced a = Reduce(radians);
  return static_cast<float>(SinOf(a) / CosOf(a));
}

float PortableMath::Asin(float value) {
  if (!(std::fabs(value) <= 1.0f)) return static_cast<float>(kNaN);
  return static_cast<float>(Atan2Of(value, Leg(value)));
}

float PortableMath::Acos(float value) {
  if (!(std::fabs(value) <= 1.0f)) return static_cast<float>(kNaN);
  return static_cast<float>(Atan2Of(Leg(value), value));
}

float PortableMath::Atan2(float y, float x) {
  return static_cast<float>(Atan2Of(y, x));
}

// exp x = 2^k exp r, with r within ln 2 / 2 of 0, where the series is good to 1e-16 by its
// 12th power.
float PortableMath::Exp(float value) {
  if (std::isnan(value)) return value;
  if (value > kExpOverflow) return std::numeric_limits<float>::infinity();
  if (value < kExpUnderflow) return 0.0f;
  const double k = std::floor(value * kInvLn2 + 0.5);
  const double r = (value - k * kLn2High) - k * kLn2Low;
  double series = 1.0;
  for (int n = 12; n >= 1; --n) series = 1.0 + series * r / n;
  return static_cast<float>(std::ldexp(series, static_cast<int>(k)));
}

}  // namespace engine
