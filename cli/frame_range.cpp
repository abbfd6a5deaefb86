/*
 * Reads frame ranges from text and works out the range covered by a scene's keys. Key times are
 * ticks and are rounded outwards to whole frames by the two helpers.
 */
#include "cli/frame_range.h"

#include <algorithm>
#include <regex>

namespace cli {
namespace {

int frameAtOrBefore(TimeValue t) {
  // Integer division rounds towards zero, so negative times are negated and rounded up first: t =
  // -1 gives frame -1, not 0. The 64-bit step keeps the negation and the sum from overflowing.
  return t >= 0 ? t / TICKS_PER_FRAME : -((-int64_t(t) + TICKS_PER_FRAME - 1) / TICKS_PER_FRAME);
}

// Rounding up is rounding down mirrored at zero: t = 1 becomes -1, which lies in frame -1, giving
// frame 1.
int frameAtOrAfter(TimeValue t) { return -frameAtOrBefore(-t); }

}  // namespace

std::optional<FrameRange> parseRange(const std::string& text) {
  // At most nine digits always fit an int, so std::stoi below cannot throw. Signs and separator
  // stay distinct: "-10--5" reads as -10 and -5.
  static const std::regex form(R"((-?\d{1,9})-(-?\d{1,9}))");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return std::nullopt;
  const FrameRange r{std::stoi(m[1]), std::stoi(m[2])};
  if (r.first > r.last || r.first < -MAX_FRAME || r.last > MAX_FRAME) return std::nullopt;
  return r;
}

std::string rangeProblem(const std::string& text) {
  if (parseRange(text)) return {};
  const std::string limit = std::to_string(MAX_FRAME);
  return "'" + text + "' is no range A-B with A <= B, both from -" + limit + " to " + limit;
}

std::optional<FrameRange> keyedFrames(scene::Scene& s) {
  std::optional<TimeValue> lo, hi;
  auto take = [&](TimeValue t) {
    lo = lo ? std::min(*lo, t) : t;
    hi = hi ? std::max(*hi, t) : t;
  };
  for (scene::Node* n : s.nodes()) {
    const scene::Controller& c = n->controller();
    for (const auto& k : c.positionKeys()) take(k.time);
    for (const auto& k : c.rotationKeys()) take(k.time);
    for (const auto& k : c.scaleKeys()) take(k.time);
  }
  if (!lo) return std::nullopt;
  const FrameRange r{frameAtOrBefore(*lo), frameAtOrAfter(*hi)};
  // Happens when every key sits at the same whole frame.
  if (r.first == r.last) return std::nullopt;
  return r;
}

}  // namespace cli
