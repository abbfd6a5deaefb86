/*
 * Draws the bar once on construction and again after each step, and ends the line on destruction.
 */
#include "cli/progress_bar.h"

#include <unistd.h>

#include <cstdio>

namespace cli {
namespace {

constexpr int WIDTH = 40;

}  // namespace

ProgressBar::ProgressBar(std::string label, int total)
    : label_(std::move(label)), total_(total), shown_(isatty(STDERR_FILENO) == 1) {
  draw();
}

ProgressBar::~ProgressBar() {
  if (shown_) std::fputc('\n', stderr);
}

void ProgressBar::step() {
  ++done_;
  draw();
}

void ProgressBar::draw() const {
  if (!shown_) return;
  // A total of zero counts as finished, which also avoids dividing by zero. Otherwise the share is
  // rounded down: 3 of 8 fills 3 * 40 / 8 = 15 places.
  const int filled = total_ > 0 ? done_ * WIDTH / total_ : WIDTH;
  std::string bar(filled, '#');
  bar.resize(WIDTH, '.');
  std::fprintf(stderr, "\r%s [%s] %d/%d", label_.c_str(), bar.c_str(), done_, total_);
  std::fflush(stderr);
}

}  // namespace cli
