#pragma once
// Float constants given by their bit patterns, and the floors that compare a
// float's bit pattern as a signed integer, so that zero, negative and tiny
// values all take the floor.
#include <bit>
#include <cstdint>

namespace skelvane {

inline constexpr float kFloor1e12 = std::bit_cast<float>(0x2B8CBCCCu);   // 1e-12
inline constexpr float kFloor1e8 = std::bit_cast<float>(0x322BCC77u);    // 1e-8
inline constexpr float kMarginFactor = std::bit_cast<float>(0x3E051EB8u);  // 0.13
inline constexpr float kFalloffSlope = std::bit_cast<float>(0x40466666u);  // 3.1
inline constexpr float kWeightFloorRatio = std::bit_cast<float>(0x37810E36u);  // 1/65000

inline int32_t floatBits(float v) { return std::bit_cast<int32_t>(v); }

// v, or the floor when v's pattern is below the floor's.
inline float floorBelow(float v, float floor) { return floatBits(v) < floatBits(floor) ? floor : v; }
// v, or the floor when v's pattern is not above the floor's.
inline float floorNotAbove(float v, float floor) { return floatBits(v) <= floatBits(floor) ? floor : v; }

// The least float above the double 1e-12: a float compares greater than 1e-12
// exactly when it is at least this.
inline constexpr float kAbove1e12 = [] {
  float f = static_cast<float>(1e-12);
  if (static_cast<double>(f) <= 1e-12) f = std::bit_cast<float>(std::bit_cast<uint32_t>(f) + 1);
  return f;
}();

}  // namespace skelvane
