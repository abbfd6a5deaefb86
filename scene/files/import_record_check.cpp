/*
 * Checks an import record field by field and words the first problem found, leaving the record
 * unchanged.
 */
#include "scene/files/import_record_check.h"

#include <cmath>

namespace scene {

std::string importRecordProblem(const ImportRecord& r) {
  if (r.up != 'y' && r.up != 'z') {
    // Unprintable characters and the space are shown by number, so a tab reads "code 9".
    const auto code = static_cast<unsigned char>(r.up);
    return "gives the up axis " + (code > 0x20 && code < 0x7F ? "'" + std::string(1, r.up) + "'" : "code " + std::to_string(code)) +
           ", not y or z";
  }
  for (size_t i = 0; i < r.animations.size(); ++i) {
    const SourceAnimation& a = r.animations[i];
    const std::string which = "animation " + std::to_string(i);
    // Must precede the order test, since comparisons with NaN are false and would let it pass.
    if (!std::isfinite(a.firstFrame) || !std::isfinite(a.lastFrame))
      return "gives " + which + " a span that is not a finite number of frames";
    if (a.lastFrame < a.firstFrame) return "gives " + which + " a span that ends before it begins";
  }
  // Signed, so that -1 compares as below zero; an empty list accepts only -1.
  const auto n = static_cast<int64_t>(r.animations.size());
  if (r.keyedAnimation < -1 || r.keyedAnimation >= n)
    return "names animation " + std::to_string(r.keyedAnimation) + " as the keyed one, but lists " +
           std::to_string(n) + " animations";
  return {};
}

}  // namespace scene
