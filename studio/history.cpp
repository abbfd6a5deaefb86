/*
 * Keeps a row of whole snapshots, with current_ as the index of the one in force. add cuts off
 * what lies after current_, appends, then trims from the front; undo and redo just move the index.
 * At least one snapshot is always there, so states_[current_] is valid.
 */
#include "studio/history.h"

namespace studio {

History::History(size_t memoryLimit, size_t stepLimit) : memoryLimit_(memoryLimit), stepLimit_(stepLimit) {
  states_.emplace_back();
}

void History::reset(std::vector<uint8_t> state, const SelectionNames& selection) {
  states_.clear();
  states_.push_back(State{std::move(state), {}, selection, selection});
  current_ = 0;
  markSaved();
}

size_t History::memory() const {
  size_t total = saved_.size();
  for (const State& s : states_) total += s.bytes.size();
  return total;
}

History::Added History::add(const std::string& what, std::vector<uint8_t> state, const SelectionNames& before,
                            const SelectionNames& after) {
  Added result;
  if (state == states_[current_].bytes) return result;
  states_.resize(current_ + 1);
  states_.push_back(State{std::move(state), what, before, after});
  current_ = states_.size() - 1;
  result.added = true;
  // The current state always stays, even alone above the bound.
  while (states_.size() > 1 && (states_.size() - 1 > stepLimit_ || memory() > memoryLimit_)) {
    states_.erase(states_.begin());
    // Erasing the front shifts the indices down by one. With a limit of 200 steps, a 202nd state
    // drops one and leaves 201.
    --current_;
    ++result.dropped;
  }
  return result;
}

const std::string& History::undoName() const {
  static const std::string none;
  return canUndo() ? states_[current_].what : none;
}

const std::string& History::redoName() const {
  static const std::string none;
  return canRedo() ? states_[current_ + 1].what : none;
}

History::Move History::undo() {
  // Taken before the index moves, because this selection belongs to the step being undone.
  const SelectionNames& before = states_[current_].before;
  if (canUndo()) --current_;
  return {states_[current_].bytes, before};
}

History::Move History::redo() {
  if (canRedo()) ++current_;
  return {states_[current_].bytes, states_[current_].after};
}

}  // namespace studio
