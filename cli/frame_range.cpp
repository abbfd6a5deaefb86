/*
 * Turns range text and key times into whole frames by widening outwards, the start rounded down
 * and the end up, in integer arithmetic so that no float rounding can shift a frame. rangeProblem
 * runs parseRange again to word a refusal, and outsideKeysWarning compares a range with what
 * keyedFrames finds.
 */
#include "cli/frame_range.h"

#include <algorithm>
#include <cstdint>
#include <regex>
#include <vector>

#include "common/key_times.h"
#include "scene/files/one_line.h"

namespace cli {
namespace {

// A range's numbers in billionths of a frame: nine digits after the point at most.
constexpr int64_t PARTS_PER_FRAME = 1'000'000'000;

// Division in C++ cuts towards zero, so a negative a is negated, rounded up and negated back:
// floorDiv(-5, 4) is -((5 + 3) / 4) = -2. b must be positive.
int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }
int64_t ceilDiv(int64_t a, int64_t b) { return -floorDiv(-a, b); }

// One number of a range from its sign, whole digits and fraction digits.
int64_t billionths(const std::ssub_match& sign, const std::ssub_match& whole, const std::ssub_match& fraction) {
  std::string digits = fraction.str();
  // Filling up to nine digits makes the fraction billionths: "25" becomes 250000000. A missing
  // fraction becomes nine zeros, so stoll gets no empty string.
  digits.resize(9, '0');
  const int64_t v = std::stoll(whole.str()) * PARTS_PER_FRAME + std::stoll(digits);
  return sign.length() ? -v : v;
}

// "3", "3 to 7".
std::string span(int first, int last) {
  return first == last ? std::to_string(first) : std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

std::optional<FrameRange> parseRange(const std::string& text) {
  static const std::regex form(R"((-?)(\d{1,9})(?:\.(\d{1,9}))?-(-?)(\d{1,9})(?:\.(\d{1,9}))?)");
  std::smatch m;
  if (!std::regex_match(text, m, form)) return std::nullopt;
  const int64_t a = billionths(m[1], m[2], m[3]), b = billionths(m[4], m[5], m[6]);
  const int64_t first = floorDiv(a, PARTS_PER_FRAME), last = ceilDiv(b, PARTS_PER_FRAME);
  // a and b are compared before rounding: "1.7-1.2" would otherwise pass as frames 1 to 2.
  if (a > b || first < -MAX_FRAME || last > MAX_FRAME) return std::nullopt;
  return FrameRange{int(first), int(last)};
}

std::string rangeProblem(const std::string& text) {
  if (parseRange(text)) return {};
  const std::string limit = std::to_string(MAX_FRAME);
  return scene::quote(text) + " is no range A-B with A <= B, both from -" + limit + " to " + limit +
         ", whole or with up to nine decimals (1.25-30)";
}

std::optional<FrameRange> keyedFrames(scene::Scene& s) {
  const std::optional<common::KeyTimes> keys = common::keyTimes(s);
  if (!keys) return std::nullopt;
  const FrameRange r{int(floorDiv(keys->first, TICKS_PER_FRAME)), int(ceilDiv(keys->last, TICKS_PER_FRAME))};
  if (r.first == r.last) return std::nullopt;
  return r;
}

std::string outsideKeysWarning(scene::Scene& s, const std::string& sceneName, const FrameRange& range) {
  const std::optional<FrameRange> keys = keyedFrames(s);
  if (!keys) return {};
  std::vector<std::string> spans;
  int outside = 0;
  if (range.first < keys->first) {
    // Cut at the range's own end, for a range wholly before the keys: with keys from 10, 0 to 5
    // stays 0 to 5, while 0 to 30 gives 0 to 9.
    const int last = std::min(range.last, keys->first - 1);
    spans.push_back(span(range.first, last));
    outside += last - range.first + 1;
  }
  if (range.last > keys->last) {
    const int first = std::max(range.first, keys->last + 1);
    spans.push_back(span(first, range.last));
    outside += range.last - first + 1;
  }
  if (spans.empty()) return {};
  const std::string frames = spans.size() > 1 ? spans.front() + " and " + spans.back() : spans.front();
  return "warning: scene " + scene::quote(sceneName) + ": " +
         (outside == 1 ? "frame " + frames + " lies" : "frames " + frames + " lie") +
         " outside the keys, which span frames " + span(keys->first, keys->last);
}

}  // namespace cli
