/*
 * Defines a two-word identifier that can be compared at compile time, and the constants for the
 * host classes used here.
 */
#pragma once
// A host class identifier: a pair of 32-bit words.
#include "host/types.h"

class Class_ID {
 public:
  constexpr Class_ID() = default;
  constexpr Class_ID(uint32_t a, uint32_t b) : a_(a), b_(b) {}
  constexpr uint32_t PartA() const { return a_; }
  constexpr uint32_t PartB() const { return b_; }
  constexpr bool operator==(const Class_ID&) const = default;

 private:
  // A default identifier is all ones in both words, so it equals none of the constants below.
  uint32_t a_ = 0xFFFFFFFFu;
  uint32_t b_ = 0xFFFFFFFFu;
};

constexpr Class_ID triObjectClassID(9, 0);
constexpr Class_ID boneObjectClassID(0x8A63C0, 0);
constexpr Class_ID dummyObjectClassID(0x876234, 0);
constexpr Class_ID editableMeshClassID(0xE44F10B3, 0);
constexpr Class_ID boxObjectClassID(0x10, 0);
constexpr Class_ID cylinderObjectClassID(0x12, 0);
