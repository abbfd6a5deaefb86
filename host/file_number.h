#pragma once
// The numbers a file may hand to the geometry: finite and within ±1e30. NaN
// and the infinities spread through every transform and blend they touch, and
// larger magnitudes overflow single precision once multiplied, so the readers
// of scene files, descriptions and PRX files refuse them where they enter.
#include <string>

constexpr double FILE_NUMBER_LIMIT = 1e30;

// NaN fails both comparisons. The float form compares in float, so that the
// float nearest 1e30 (a little above it) still counts.
constexpr bool isFileNumber(double v) { return v >= -FILE_NUMBER_LIMIT && v <= FILE_NUMBER_LIMIT; }
constexpr bool isFileNumber(float v) {
  return v >= -static_cast<float>(FILE_NUMBER_LIMIT) && v <= static_cast<float>(FILE_NUMBER_LIMIT);
}

// The shortest text that reads back as v: "0.1", "1e+31"; "nan" (whatever its
// sign bit), "inf", "-inf".
std::string numberText(double v);
std::string numberText(float v);

// The clause that follows a field's name in a refusal:
// "is nan, not a finite number within ±1e30", "is 1e+31, not …".
std::string fileNumberProblem(double v);
std::string fileNumberProblem(float v);
