#pragma once
// A progress bar on standard error, drawn over itself on one line; only when
// standard error is a terminal, so logs and pipes stay clean.
#include <string>

namespace cli {

class ProgressBar {
 public:
  ProgressBar(std::string label, int total);
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  // Ends the line.
  ~ProgressBar();

  // One more of the total is done.
  void step();

 private:
  void draw() const;

  std::string label_;
  int total_, done_ = 0;
  bool shown_;
};

}  // namespace cli
