#pragma once
// The undo history: a snapshot of the whole scene after every step, from the
// state the scene was opened or made in, with the step's name and the
// selection before and after it. Undo goes back one snapshot, redo forward;
// a new step drops the steps that were undone. The snapshots together stay
// within a memory bound and a step count: the oldest go first.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace studio {

// The selected nodes by name, and the primary one among them (may be empty).
struct SelectionNames {
  std::vector<std::string> names;
  std::string primary;
  bool operator==(const SelectionNames&) const = default;
};

class History {
 public:
  static constexpr size_t DEFAULT_MEMORY = size_t(256) << 20;
  static constexpr size_t DEFAULT_STEPS = 200;

  explicit History(size_t memoryLimit = DEFAULT_MEMORY, size_t stepLimit = DEFAULT_STEPS);

  // Forgets every step: the scene is now state, which is also the saved one.
  void reset(std::vector<uint8_t> state, const SelectionNames& selection);

  // A step named what led to state; nothing when state is the current one.
  // How many of the oldest steps went to keep the bounds.
  struct Added {
    bool added = false;
    size_t dropped = 0;
  };
  Added add(const std::string& what, std::vector<uint8_t> state, const SelectionNames& before,
            const SelectionNames& after);

  bool canUndo() const { return current_ > 0; }
  bool canRedo() const { return current_ + 1 < states_.size(); }
  // The names of the step undo and redo would take back or do again.
  const std::string& undoName() const;
  const std::string& redoName() const;

  // The state to go back or forward to, and the selection it had.
  struct Move {
    const std::vector<uint8_t>& state;
    const SelectionNames& selection;
  };
  Move undo();
  Move redo();

  // The current state is the one in the file now.
  void markSaved() { saved_ = states_[current_].bytes; }
  // Whether the current state differs from the file's.
  bool modified() const { return states_[current_].bytes != saved_; }
  const std::vector<uint8_t>& current() const { return states_[current_].bytes; }

  size_t steps() const { return states_.size() - 1; }
  size_t memory() const;

 private:
  struct State {
    std::vector<uint8_t> bytes;
    std::string what;                      // the step that led here; empty for the first state
    SelectionNames before, after;          // around that step
  };
  size_t memoryLimit_, stepLimit_;
  std::vector<State> states_;
  size_t current_ = 0;
  std::vector<uint8_t> saved_;
};

}  // namespace studio
