#pragma once
// Ranges of frames on the command line ("A-B", both included) and the range
// a scene's keys span.
#include <optional>
#include <string>

#include "host/types.h"
#include "scene/graph/scene.h"

namespace cli {

// Frames whose tick counts still fit a host time.
constexpr int MAX_FRAME = INT32_MAX / TICKS_PER_FRAME;

struct FrameRange {
  int first, last;
};

// None unless text is "A-B" with A <= B. Either may carry a decimal fraction,
// as `skelvane info` prints key times ("1.25-30"): a fractional A is rounded
// down and a fractional B up, so the range covers the frames between. Both
// have at most nine digits either side of the point, and the frames reached
// lie within ±MAX_FRAME.
std::optional<FrameRange> parseRange(const std::string& text);
// The option checks' message: empty when parseRange takes text, else what
// a range must be.
std::string rangeProblem(const std::string& text);
// From the frame at or before the scene's first key, of any node's track, to
// the frame at or after its last; none when the keys do not span a frame.
std::optional<FrameRange> keyedFrames(scene::Scene& s);
// The warning line for a range that reaches beyond keyedFrames of the scene
// s read from sceneName: which frames lie outside the keys and which frames
// the keys span. Empty when none does, or when the keys span no frame.
std::string outsideKeysWarning(scene::Scene& s, const std::string& sceneName, const FrameRange& range);

}  // namespace cli
