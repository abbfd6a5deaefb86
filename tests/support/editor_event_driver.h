#pragma once
// Plays the Influence Editor from a string of bytes on the headless backend.
// The first bytes build a small scene (a chain or a branch of bones, a bound
// grid mesh); every later group of bytes is one thing a user or the host
// does: a command, a mouse event with modifiers, a drag, a time change,
// opening or closing the editor, answers for message boxes and dialogs, a
// change to the scene. After every event the editor's state is checked.
// Everything the run made is gone when it returns.
//
// Needs the plug-in module started (its strings, cursors and resources) and
// no window system installed; it installs its own for the run.
#include <cstddef>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/window_events.h"

// Events beyond this many are ignored, so that one input stays quick.
constexpr size_t EDITOR_EVENT_LIMIT = 400;

// Empty when every check held after every event; otherwise what broke, after
// the number and description of the event that broke it.
std::string runEditorEvents(const uint8_t* data, size_t size);
inline std::string runEditorEvents(const std::vector<uint8_t>& bytes) {
  return runEditorEvents(bytes.data(), bytes.size());
}

// The first byte of each event, modulo 16; the values in between choose the
// same event as the one below them.
enum class EditorEventOp : uint8_t {
  Mouse = 0,
  Drag = 4,
  Command = 6,
  Time = 9,
  Editor = 10,
  Answers = 11,
  Dialog = 12,
  Pick = 13,
  HeldKeys = 14,
  Host = 15,
};

// The scene the first six bytes describe.
struct EditorEventScene {
  int bones = 2;  // 2-6
  bool branch = false;  // a chain otherwise
  enum Kinds { Boxes = 0, Helpers = 1, Mixed = 2 } kinds = Boxes;
  bool animated = false;    // the last bone moves over frames 0-30
  bool collapsing = false;  // and, animated, shrinks to nothing by frame 60
  enum Records { Empty = 0, MeshSized = 1, Oversized = 2 } records = Empty;
  int cols = 4, rows = 3;  // the bound grid: 2-8 by 2-7 points
  // Left by an earlier opening.
  bool drawMesh = false;
  int viewIndex = 6;
  int vertexDisplayMode = 1;
  int minWidth = 0;  // an index into the driver's table of minimum widths
};

enum class CommandRoute : uint8_t { Window = 0, Toolbar = 1, Menu = 2 };
enum class EditorAction : uint8_t {
  Show = 0,         // the rollup's button
  Close = 1,        // closeEditor, when the window exists
  CloseWindow = 2,  // what other parts do: closeEditorWindow
  RequestClose = 3, // the window system's close request
  MenuClose = 4,
  ActivateEditor = 5,
  ActivateMain = 6,
};
enum class DialogEnd : uint8_t { Ok = 0, Cancel = 1, Enter = 2, Escape = 3, CloseBox = 4, Nothing = 5 };

// Writes inputs for the driver event by event, for sequences written by hand.
class EditorEventScript {
 public:
  explicit EditorEventScript(const EditorEventScene& scene = {});

  // keys: platform::MOUSE_* flags.
  EditorEventScript& mouse(platform::EventKind kind, int x, int y, unsigned keys = 0);
  // Press, moves with the button held (at most five), release.
  EditorEventScript& drag(int x0, int y0, const std::vector<std::pair<int, int>>& moves, int x1, int y1,
                          bool right = false, unsigned keys = 0);
  EditorEventScript& command(int number, CommandRoute route = CommandRoute::Window, unsigned keys = 0);
  EditorEventScript& time(int32_t t);
  EditorEventScript& editor(EditorAction action);
  // The default answer to questions; queued, the answer of the next box only.
  EditorEventScript& answer(bool yes);
  EditorEventScript& queueAnswer(int answer);
  // The next influence dialog: edits as (strength box, index of the driver's texts), then end.
  EditorEventScript& dialog(DialogEnd end, const std::vector<std::pair<bool, int>>& edits = {});
  EditorEventScript& holdKeys(bool shift, bool control, bool alt);
  EditorEventScript& regrid(int cols, int rows);
  EditorEventScript& deleteBone(int index);
  EditorEventScript& deleteBoundNode();

  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  void op(EditorEventOp o) { bytes_.push_back(static_cast<uint8_t>(o)); }
  void coordinate(int v);
  void keys(unsigned mouseKeys);
  void put16(int v);
  void put32(int32_t v);

  std::vector<uint8_t> bytes_;
};
