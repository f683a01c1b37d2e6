#include "geomag/field_trig.h"

#include <bit>
#include <cmath>
#include <cstdint>

namespace {

// pi / 2 in three parts of 33 bits, each with the rest of pi / 2 after it
// (the *_rest values): n times a part is exact for the n used here.
constexpr double two_over_pi = 6.36619772367581382433e-01;
constexpr double half_pi_1 = 1.57079632673412561417e+00;
constexpr double half_pi_1_rest = 6.07710050650619224932e-11;
constexpr double half_pi_2 = 6.07710050630396597660e-11;
constexpr double half_pi_2_rest = 2.02226624879595063154e-21;
constexpr double half_pi_3 = 2.02226624871116645580e-21;
constexpr double half_pi_3_rest = 8.47842766036889956997e-32;

// Beyond this the quarter-turn count no longer fits the exact products above.
constexpr double largest_short_reduction = 1.0e5;

// An angle as n quarter turns plus head + tail, |head + tail| <= pi / 4.
struct Reduced {
  int quarter_turns;
  double head;
  double tail;
};

// The biased binary exponent: only differences of it are used.
int exponent_of(double x) { return static_cast<int>((std::bit_cast<std::uint64_t>(x) >> 52) & 0x7ff); }

// To the nearest whole number, halves to even, for |x| < 2^51, without a call
// into the C library: adding 1.5 * 2^52 leaves no bits below the point.
double nearest_whole(double x) {
  constexpr double shift = 0x1.8p52;
  return (x + shift) - shift;
}

Reduced reduce_by_half_pi(double x) {
  const double n = nearest_whole(x * two_over_pi);
  double r = x - n * half_pi_1;
  double w = n * half_pi_1_rest;
  double head = r - w;
  // When the first part cancelled many bits, take the next parts as well.
  const int top = exponent_of(x);
  if (top - exponent_of(head) > 16) {
    double t = r;
    w = n * half_pi_2;
    r = t - w;
    w = n * half_pi_2_rest - ((t - r) - w);
    head = r - w;
    if (top - exponent_of(head) > 49) {
      t = r;
      w = n * half_pi_3;
      r = t - w;
      w = n * half_pi_3_rest - ((t - r) - w);
      head = r - w;
    }
  }
  const double tail = (r - head) - w;
  return {static_cast<int>(static_cast<long long>(n) & 3), head, tail};
}

// Minimax polynomials on |x + y| <= pi / 4, y the small tail of x.
double kernel_sin(double x, double y) {
  constexpr double s1 = -1.66666666666666324348e-01;
  constexpr double s2 = 8.33333333332248946124e-03;
  constexpr double s3 = -1.98412698298579493134e-04;
  constexpr double s4 = 2.75573137070700676789e-06;
  constexpr double s5 = -2.50507602534068634195e-08;
  constexpr double s6 = 1.58969099521155010221e-10;
  const double z = x * x;
  const double v = z * x;
  const double r = s2 + z * (s3 + z * (s4 + z * (s5 + z * s6)));
  if (y == 0.0) return x + v * (s1 + z * r);
  return x - ((z * (0.5 * y - v * r) - y) - v * s1);
}

double kernel_cos(double x, double y) {
  constexpr double c1 = 4.16666666666666019037e-02;
  constexpr double c2 = -1.38888888888741095749e-03;
  constexpr double c3 = 2.48015872894767294178e-05;
  constexpr double c4 = -2.75573143513906633035e-07;
  constexpr double c5 = 2.08757232129817482790e-09;
  constexpr double c6 = -1.13596475577881948265e-11;
  const double z = x * x;
  const double r = z * (c1 + z * (c2 + z * (c3 + z * (c4 + z * (c5 + z * c6)))));
  const double half_z = 0.5 * z;
  const double w = 1.0 - half_z;
  return w + (((1.0 - w) - half_z) + (z * r - x * y));
}

// The arctangent of x >= 0, by the nearest of four fixed angles and a
// polynomial in what is left.
double arctangent_of_non_negative(double x) {
  constexpr double angle_high[] = {4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01,
                                   1.57079632679489655800e+00};
  constexpr double angle_low[] = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
                                  6.12323399573676603587e-17};
  constexpr double a[] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
                          -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                          6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
                          -3.65315727442169155270e-02, 1.62858201153657823623e-02};
  if (x >= 0x1p66) return angle_high[3] + angle_low[3];
  int id = -1;
  if (x < 0.4375) {
    if (x < 0x1p-27) return x;
  } else if (x < 1.1875) {
    if (x < 0.6875) {
      id = 0;
      x = (2.0 * x - 1.0) / (2.0 + x);
    } else {
      id = 1;
      x = (x - 1.0) / (x + 1.0);
    }
  } else if (x < 2.4375) {
    id = 2;
    x = (x - 1.5) / (1.0 + 1.5 * x);
  } else {
    id = 3;
    x = -1.0 / x;
  }
  const double z = x * x;
  const double w = z * z;
  const double odd = z * (a[0] + w * (a[2] + w * (a[4] + w * (a[6] + w * (a[8] + w * a[10])))));
  const double even = w * (a[1] + w * (a[3] + w * (a[5] + w * (a[7] + w * a[9]))));
  if (id < 0) return x - x * (odd + even);
  return angle_high[id] - ((x * (odd + even) - angle_low[id]) - x);
}

}  // namespace

SineCosine field_sin_cos(double radians) {
  if (!(std::fabs(radians) <= largest_short_reduction)) return {std::sin(radians), std::cos(radians)};
  if (std::fabs(radians) < 0x1p-27) return {radians, 1.0};
  const Reduced r = reduce_by_half_pi(radians);
  const double s = kernel_sin(r.head, r.tail);
  const double c = kernel_cos(r.head, r.tail);
  switch (r.quarter_turns) {
    case 0:
      return {s, c};
    case 1:
      return {c, -s};
    case 2:
      return {-s, -c};
    default:
      return {-c, s};
  }
}

double field_atan2(double y, double x) {
  constexpr double pi = 3.1415926535897931160e+00;
  constexpr double pi_low = 1.2246467991473531772e-16;
  // Zeros, infinities and NaN: the cases the C library settles by sign alone.
  if (!std::isfinite(x) || !std::isfinite(y) || x == 0.0 || y == 0.0) return std::atan2(y, x);
  const int apart = exponent_of(y) - exponent_of(x);
  // y so much larger that the angle is a quarter turn, whichever way x points.
  if (apart > 60) return std::copysign(pi / 2 + 0.5 * pi_low, y);
  const double z = x < 0.0 && apart < -60 ? 0.0 : arctangent_of_non_negative(std::fabs(y / x));
  if (x > 0.0) return std::copysign(z, y);
  // Left half-plane: pi less the angle, with pi's low part kept apart.
  const double left = pi - (z - pi_low);
  return y > 0.0 ? left : -left;
}
