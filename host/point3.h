/*
 * Provides component-wise arithmetic, indexing, lengths and products for a float vector, nearly
 * all of it usable in constant expressions.
 */
#pragma once
// The host's 3-vector of 32-bit floats.
#include <cmath>

struct Point3 {
  float x = 0.0f, y = 0.0f, z = 0.0f;

  constexpr Point3() = default;
  constexpr Point3(float X, float Y, float Z) : x(X), y(Y), z(Z) {}

  // Indices are not checked: anything other than 0 or 1, even -1 or 3, selects z.
  constexpr float& operator[](int i) { return i == 0 ? x : (i == 1 ? y : z); }
  constexpr float operator[](int i) const { return i == 0 ? x : (i == 1 ? y : z); }

  constexpr Point3 operator+(const Point3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Point3 operator-(const Point3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Point3 operator-() const { return {-x, -y, -z}; }
  constexpr Point3 operator*(float f) const { return {x * f, y * f, z * f}; }
  constexpr Point3 operator/(float f) const { return {x / f, y / f, z / f}; }
  constexpr Point3& operator+=(const Point3& o) { x += o.x; y += o.y; z += o.z; return *this; }
  constexpr Point3& operator-=(const Point3& o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  constexpr Point3& operator*=(float f) { x *= f; y *= f; z *= f; return *this; }
  // Compares components exactly, without tolerance; a vector holding NaN is unequal even to
  // itself.
  constexpr bool operator==(const Point3&) const = default;

  // Length taken in double precision, stored as float.
  float Length() const { return static_cast<float>(std::sqrt(double(x) * x + double(y) * y + double(z) * z)); }
  // Stays in float, so it overflows sooner than Length: x = 1e20 gives infinity here, but a length
  // of 1e20 there.
  constexpr float LengthSquared() const { return x * x + y * y + z * z; }
};

constexpr Point3 operator*(float f, const Point3& p) { return p * f; }
constexpr float DotProd(const Point3& a, const Point3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Order matters: x axis by y axis gives (0, 0, 1), and swapping them negates the result.
constexpr Point3 CrossProd(const Point3& a, const Point3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// ^ binds more loosely than + and ==, so a ^ b + c means a ^ (b + c); use parentheses.
constexpr Point3 operator^(const Point3& a, const Point3& b) { return CrossProd(a, b); }
inline float Length(const Point3& p) { return p.Length(); }
