#pragma once
// Eight doubles as two halves of four. Each operation is applied to the low
// half and then to the high one, so that the two halves' long chains of
// dependent steps (square roots, divisions, the exponential) interleave.
#include <cmath>

#include "deform/lanes.h"
#if defined(__SSE2__)
#include <emmintrin.h>

namespace skelvane {

#endif

namespace lanes {

struct D8 {
  D4 lo, hi;
};
struct L8 {
  L4 lo, hi;
};

[[gnu::always_inline]] inline D8 splatD8(double v) { return {splat4(v), splat4(v)}; }

[[gnu::always_inline]] inline D8 operator+(D8 a, D8 b) { return {a.lo + b.lo, a.hi + b.hi}; }
[[gnu::always_inline]] inline D8 operator-(D8 a, D8 b) { return {a.lo - b.lo, a.hi - b.hi}; }
[[gnu::always_inline]] inline D8 operator*(D8 a, D8 b) { return {a.lo * b.lo, a.hi * b.hi}; }
[[gnu::always_inline]] inline D8 operator/(D8 a, D8 b) { return {a.lo / b.lo, a.hi / b.hi}; }
[[gnu::always_inline]] inline D8 operator+(D8 a, double b) { return {a.lo + b, a.hi + b}; }
[[gnu::always_inline]] inline D8 operator-(D8 a, double b) { return {a.lo - b, a.hi - b}; }
[[gnu::always_inline]] inline D8 operator*(D8 a, double b) { return {a.lo * b, a.hi * b}; }
[[gnu::always_inline]] inline D8 operator/(D8 a, double b) { return {a.lo / b, a.hi / b}; }
[[gnu::always_inline]] inline D8 operator+(double a, D8 b) { return {a + b.lo, a + b.hi}; }
[[gnu::always_inline]] inline D8 operator*(double a, D8 b) { return {a * b.lo, a * b.hi}; }
[[gnu::always_inline]] inline D8 operator-(D8 a) { return {-a.lo, -a.hi}; }

[[gnu::always_inline]] inline L8 operator<(D8 a, double b) { return {a.lo < b, a.hi < b}; }
[[gnu::always_inline]] inline L8 operator>(D8 a, double b) { return {a.lo > b, a.hi > b}; }
[[gnu::always_inline]] inline L8 operator<=(D8 a, double b) { return {a.lo <= b, a.hi <= b}; }
[[gnu::always_inline]] inline L8 operator>=(D8 a, double b) { return {a.lo >= b, a.hi >= b}; }
[[gnu::always_inline]] inline L8 operator>=(D8 a, D8 b) { return {a.lo >= b.lo, a.hi >= b.hi}; }
[[gnu::always_inline]] inline L8 operator&(L8 a, L8 b) { return {a.lo & b.lo, a.hi & b.hi}; }
[[gnu::always_inline]] inline L8 operator|(L8 a, L8 b) { return {a.lo | b.lo, a.hi | b.hi}; }
[[gnu::always_inline]] inline L8 operator~(L8 a) { return {~a.lo, ~a.hi}; }

// a where the mask is set, b elsewhere.
[[gnu::always_inline]] inline D8 select(L8 m, D8 a, D8 b) { return {m.lo ? a.lo : b.lo, m.hi ? a.hi : b.hi}; }
// The mask for eight floats.
[[gnu::always_inline]] inline I8 narrowMask(L8 m) {
  return join4(__builtin_convertvector(m.lo, I4), __builtin_convertvector(m.hi, I4));
}

[[gnu::always_inline]] inline D8 widen(F8 v) { return {widen(half(v, 0)), widen(half(v, 1))}; }
// Rounds to the nearest float, as a cast of each double does.
[[gnu::always_inline]] inline F8 narrow(D8 v) { return join(narrow(v.lo), narrow(v.hi)); }

[[gnu::always_inline]] inline L8 asBits(D8 v) {
  return {__builtin_bit_cast(L4, v.lo), __builtin_bit_cast(L4, v.hi)};
}
[[gnu::always_inline]] inline D8 asDoubles(L8 v) {
  return {__builtin_bit_cast(D4, v.lo), __builtin_bit_cast(D4, v.hi)};
}

// Square roots, each correctly rounded as std::sqrt is.
[[gnu::always_inline]] inline D4 sqrt4(D4 v) {
#if defined(__SSE2__)
  const __m128d lo = _mm_sqrt_pd(__m128d{v[0], v[1]});
  const __m128d hi = _mm_sqrt_pd(__m128d{v[2], v[3]});
  return D4{lo[0], lo[1], hi[0], hi[1]};
#else
  return D4{std::sqrt(v[0]), std::sqrt(v[1]), std::sqrt(v[2]), std::sqrt(v[3])};
#endif
}
[[gnu::always_inline]] inline D8 sqrt8(D8 v) { return {sqrt4(v.lo), sqrt4(v.hi)}; }

}  // namespace lanes

}  // namespace skelvane
