/*
 * Prints a second table after the run table's own, looking each time up as framing/mode and
 * dividing it by the first mode's time in that framing.
 */
#include "viewport_summary.h"

#include <cstdio>

ViewportSummary::ViewportSummary(std::vector<std::string> framings, std::vector<std::string> modes)
    : framings_(std::move(framings)), modes_(std::move(modes)) {}

void ViewportSummary::Finalize() {
  RunTable::Finalize();
  // front() needs at least one mode in the list.
  std::printf("\nSummary: milliseconds per frame, and against the %s of the same framing\n", modes_.front().c_str());
  std::printf("%-8s %-10s %9s %9s\n", "framing", "mode", "ms", "ratio");
  for (const std::string& framing : framings_) {
    const double* base = millis(framing + "/" + modes_.front());
    for (const std::string& mode : modes_) {
      const double* ms = millis(framing + "/" + mode);
      if (!ms) continue;
      // Without a time for the first mode the others still print, with a dash.
      if (base)
        std::printf("%-8s %-10s %9.2f %9.2f\n", framing.c_str(), mode.c_str(), *ms, *ms / *base);
      else
        std::printf("%-8s %-10s %9.2f %9s\n", framing.c_str(), mode.c_str(), *ms, "-");
    }
  }
  std::fflush(stdout);
}
