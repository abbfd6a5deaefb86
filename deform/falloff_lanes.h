#pragma once
// falloffWeight on eight lanes, each stored as a float: the same float the
// scalar function gives, bit for bit.
//
// The exponential is evaluated here with a polynomial accurate to far better
// than 2^-44 of the result; the standard library's std::exp is accurate to
// better than 2^-50. When an interval of ±2^-40 around the estimate rounds to
// a single float, that float is the rounded std::exp as well; in the rare
// lane where it does not (about one in 10^5), std::exp itself is called.
#include <cmath>

#include "deform/lanes.h"
#include "deform/lanes_double.h"

namespace skelvane {

namespace lanes {

namespace falloff_detail {

// 1/k! for k = 0 ... 13: the Taylor series of e^r for |r| ≤ ln2 / 2, whose
// remainder is below 4e-18.
struct ExpSeries {
  double c[14];
  constexpr ExpSeries() : c() {
    c[0] = 1.0;
    for (int k = 1; k < 14; ++k) c[k] = c[k - 1] / k;
  }
};
inline constexpr ExpSeries kSeries;

// e^z for |z| below 13: z = n·ln2 + r, e^z = 2^n · e^r. ln2 is split so that
// n times its high part is exact.
[[gnu::always_inline]] inline D8 expEstimate(D8 z) {
  constexpr double shifter = 0x1.8p52;  // adding it rounds to an integer
  constexpr double log2e = 0x1.71547652b82fep0;
  constexpr double ln2Hi = 0x1.62e42fee00000p-1;
  constexpr double ln2Lo = 0x1.a39ef35793c76p-33;
  const D8 t = z * log2e + shifter;
  const D8 n = t - shifter;
  const D8 r = (z - n * ln2Hi) - n * ln2Lo;
  // Estrin's scheme: the series in a few independent steps rather than one
  // long chain of them.
  const double* c = kSeries.c;
  const D8 r2 = r * r, r4 = r2 * r2, r8 = r4 * r4;
  const D8 q0 = (c[0] + c[1] * r) + (c[2] + c[3] * r) * r2;
  const D8 q1 = (c[4] + c[5] * r) + (c[6] + c[7] * r) * r2;
  const D8 q2 = (c[8] + c[9] * r) + (c[10] + c[11] * r) * r2;
  const D8 q3 = c[12] + c[13] * r;
  const D8 p = (q0 + q1 * r4) + (q2 + q3 * r4) * r8;
  const L8 bits = asBits(t), shift = asBits(splatD8(shifter));
  const L8 exponent = {(bits.lo - shift.lo + 1023) << 52, (bits.hi - shift.hi + 1023) << 52};
  return p * asDoubles(exponent);
}

// The weight at and beyond x = -12: e^12 as a float.
inline const float atCentre = static_cast<float>(std::exp(12.0));

}  // namespace falloff_detail

// (float) falloffWeight(distance, scale) per lane, with slope = 3.1 / scale
// in double.
[[gnu::always_inline]] inline F8 falloffLanes(D8 distance, double slope) {
  const D8 x = distance * slope;
  const L8 outside = distance > 0.0;
  const L8 zero = outside & (x >= 12.0);
  const L8 top = ~outside & (x <= -12.0);
  const L8 curve = ~(zero | top);
  // Lanes off the curve take 0 so the estimate stays finite.
  const D8 y = falloff_detail::expEstimate(select(curve, -x, splatD8(0.0)));
  const D8 slack = y * 0x1p-40;
  const F8 lo = narrow(y - slack), hi = narrow(y + slack);
  F8 w = narrowMask(zero) ? F8{} : (narrowMask(top) ? splat8(falloff_detail::atCentre) : lo);
  const unsigned undecided = bits(narrowMask(curve) & (lo != hi));
  if (undecided) {
    const double xs[WIDTH] = {x.lo[0], x.lo[1], x.lo[2], x.lo[3], x.hi[0], x.hi[1], x.hi[2], x.hi[3]};
    for (int k = 0; k < WIDTH; ++k)
      if (undecided >> k & 1) w[k] = static_cast<float>(std::exp(-xs[k]));
  }
  return w;
}

}  // namespace lanes

}  // namespace skelvane
