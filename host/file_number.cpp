/*
 * Formats floats and doubles through shared templates, so a float gets its own shortest digits,
 * not those of its value widened to double.
 */
#include "host/file_number.h"

#include <charconv>
#include <cmath>

namespace {

template <class T>
std::string text(T v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // A double's shortest form needs at most 24 characters, as in -2.2250738585072014e-308, so
  // to_chars cannot run out of room.
  char buf[32];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

template <class T>
std::string problem(T v) {
  return "is " + text(v) + ", not a finite number within \u00B11e30";
}

}  // namespace

std::string numberText(double v) { return text(v); }
std::string numberText(float v) { return text(v); }
std::string fileNumberProblem(double v) { return problem(v); }
std::string fileNumberProblem(float v) { return problem(v); }
