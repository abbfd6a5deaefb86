#pragma once
// Eight vertices at a time. The vector types' operators are the element-wise
// IEEE operations of the scalar code, so each lane computes exactly what the
// scalar expression computes; nothing here reorders or fuses arithmetic.
#include <cstdint>
#include <cstring>

#include "host/point3.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Everything here is always inlined and built from compiler builtins: the
// AVX2 variant of the vertex loop keeps these vectors in registers of its own
// width, so no call that takes or returns one may reach code compiled for the
// baseline. The warning that their calling convention differs with AVX is
// therefore moot.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace skelvane {

namespace lanes {

constexpr int WIDTH = 8;

typedef float F8 __attribute__((vector_size(32)));
typedef int32_t I8 __attribute__((vector_size(32)));
typedef float F4 __attribute__((vector_size(16)));
typedef int32_t I4 __attribute__((vector_size(16)));
typedef double D4 __attribute__((vector_size(32)));
typedef int64_t L4 __attribute__((vector_size(32)));

[[gnu::always_inline]] inline F8 splat8(float v) { return F8{v, v, v, v, v, v, v, v}; }

// Eight floats from and to memory of any alignment.
[[gnu::always_inline]] inline F8 load8(const float* p) {
  F8 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
[[gnu::always_inline]] inline void store8(float* p, F8 v) { std::memcpy(p, &v, sizeof v); }
[[gnu::always_inline]] inline I8 splat8i(int32_t v) { return I8{v, v, v, v, v, v, v, v}; }
[[gnu::always_inline]] inline D4 splat4(double v) { return D4{v, v, v, v}; }

// Comparison results are all ones per true lane; these read them as bits, lane k as bit k.
[[gnu::always_inline]] inline unsigned bits(I4 m) {
#if defined(__SSE__)
  return unsigned(_mm_movemask_ps(reinterpret_cast<__m128>(m)));
#else
  unsigned r = 0;
  for (int k = 0; k < 4; ++k) r |= unsigned(m[k] & 1) << k;
  return r;
#endif
}
[[gnu::always_inline]] inline unsigned bits(I8 m) {
  return bits(I4(__builtin_shufflevector(m, m, 0, 1, 2, 3))) | bits(I4(__builtin_shufflevector(m, m, 4, 5, 6, 7))) << 4;
}
// Lane k of the mask is set where bit k of b is set.
[[gnu::always_inline]] inline I8 laneMask(unsigned b) {
  const I8 bit = {1, 2, 4, 8, 16, 32, 64, 128};
  return (splat8i(int32_t(b)) & bit) != 0;
}
[[gnu::always_inline]] inline F4 half(F8 v, int h) {
  return h == 0 ? __builtin_shufflevector(v, v, 0, 1, 2, 3) : __builtin_shufflevector(v, v, 4, 5, 6, 7);
}
[[gnu::always_inline]] inline F8 join(F4 lo, F4 hi) { return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7); }
[[gnu::always_inline]] inline I8 join4(I4 lo, I4 hi) { return __builtin_shufflevector(lo, hi, 0, 1, 2, 3, 4, 5, 6, 7); }
[[gnu::always_inline]] inline D4 widen(F4 v) { return __builtin_convertvector(v, D4); }
// Rounds to the nearest float, as a cast of each double does.
[[gnu::always_inline]] inline F4 narrow(D4 v) { return __builtin_convertvector(v, F4); }

// A block of points as three lane vectors. Lanes past count read as zero.
struct Points8 {
  F8 x, y, z;
};

static_assert(sizeof(Point3) == 3 * sizeof(float), "points are x, y, z, packed");

// A full block is moved as three vectors holding x0 y0 z0 x1 ... in turn,
// spread over the lanes or gathered from them by shuffles; a part block lane
// by lane.
[[gnu::always_inline]] inline Points8 loadPoints(const Point3* p, int count) {
  if (count == WIDTH) {
    const char* bytes = reinterpret_cast<const char*>(p);
    F8 a, b, c;
    __builtin_memcpy(&a, bytes, sizeof a);
    __builtin_memcpy(&b, bytes + sizeof a, sizeof b);
    __builtin_memcpy(&c, bytes + 2 * sizeof a, sizeof c);
    const F8 x = __builtin_shufflevector(a, b, 0, 3, 6, 9, 12, 15, 0, 0);
    const F8 y = __builtin_shufflevector(a, b, 1, 4, 7, 10, 13, 0, 0, 0);
    const F8 z = __builtin_shufflevector(a, b, 2, 5, 8, 11, 14, 0, 0, 0);
    return {__builtin_shufflevector(x, c, 0, 1, 2, 3, 4, 5, 10, 13),
            __builtin_shufflevector(y, c, 0, 1, 2, 3, 4, 8, 11, 14),
            __builtin_shufflevector(z, c, 0, 1, 2, 3, 4, 9, 12, 15)};
  }
  Points8 r{};
  for (int k = 0; k < count; ++k) {
    r.x[k] = p[k].x;
    r.y[k] = p[k].y;
    r.z[k] = p[k].z;
  }
  return r;
}

[[gnu::always_inline]] inline void storePoints(const Points8& v, Point3* p, int count) {
  if (count == WIDTH) {
    const F8 a = __builtin_shufflevector(v.x, v.y, 0, 8, 0, 1, 9, 0, 2, 10);
    const F8 b = __builtin_shufflevector(v.x, v.y, 0, 3, 11, 0, 4, 12, 0, 5);
    const F8 c = __builtin_shufflevector(v.x, v.y, 13, 0, 6, 14, 0, 7, 15, 0);
    const F8 ra = __builtin_shufflevector(a, v.z, 0, 1, 8, 3, 4, 9, 6, 7);
    const F8 rb = __builtin_shufflevector(b, v.z, 10, 1, 2, 11, 4, 5, 12, 7);
    const F8 rc = __builtin_shufflevector(c, v.z, 0, 13, 2, 3, 14, 5, 6, 15);
    char* bytes = reinterpret_cast<char*>(p);
    __builtin_memcpy(bytes, &ra, sizeof ra);
    __builtin_memcpy(bytes + sizeof ra, &rb, sizeof rb);
    __builtin_memcpy(bytes + 2 * sizeof ra, &rc, sizeof rc);
    return;
  }
  for (int k = 0; k < count; ++k) p[k] = Point3(v.x[k], v.y[k], v.z[k]);
}

// Whether both blocks hold the same bits in every lane.
[[gnu::always_inline]] inline bool sameBits(const Points8& a, const Points8& b) {
  const I8 x = __builtin_bit_cast(I8, a.x) == __builtin_bit_cast(I8, b.x);
  const I8 y = __builtin_bit_cast(I8, a.y) == __builtin_bit_cast(I8, b.y);
  const I8 z = __builtin_bit_cast(I8, a.z) == __builtin_bit_cast(I8, b.z);
  return bits(x & y & z) == 0xFFu;
}

// p · m for the rows 0-3 of a host matrix: Matrix3::PointTransform, operation
// for operation.
[[gnu::always_inline]] inline Points8 transformPoints(const Points8& p, const float (*m)[3]) {
  return {p.x * m[0][0] + p.y * m[1][0] + p.z * m[2][0] + m[3][0],
          p.x * m[0][1] + p.y * m[1][1] + p.z * m[2][1] + m[3][1],
          p.x * m[0][2] + p.y * m[1][2] + p.z * m[2][2] + m[3][2]};
}

}  // namespace lanes

}  // namespace skelvane
