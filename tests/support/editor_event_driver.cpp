/*
 * Turns a string of bytes into a scene and a series of user and host actions on the bone influence
 * editor, and tests the editor's state after each one. The same bytes are read twice over in
 * meaning: EditorRun consumes them through Bytes, first for the scene and then event by event,
 * while EditorEventScript writes them so that a test can spell out a chosen run. Reader and writer
 * must therefore agree on the order and range of every byte. A run opens the editor, performs an
 * event, delivers the pending paints and calls check, stopping at the first rule that fails. The
 * result is a text naming that rule and the event before it, or an empty string. The editor's
 * state is module-wide, so a run resets it at its start and again at its end.
 */
#include "support/editor_event_driver.h"

#include <malloc.h>

#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "deform/influence.h"
#include "deform/skeletonsource.h"
#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/editorids.h"
#include "editor/editorstate.h"
#include "editor/editorwindow.h"
#include "editor/influence_dialog.h"
#include "editor/modes.h"
#include "editor/snapshot.h"
#include "host/mesh.h"
#include "host/object.h"
#include "host/types.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "model/editstate.h"
#include "platform/headless/headless.h"
#include "scene/graph/controller.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/scene.h"
#include "scene/view/core_interface.h"

using namespace skelvane;

namespace {

using platform::EventKind;

// The bytes of the run; past the end every byte reads 0.
class Bytes {
 public:
  // Keeps the pointer without copying, so the data must outlive the reader.
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}
  bool more() const { return at_ < size_; }
  // At the end the position stays put, so an event cut off in the middle is completed with zeros
  // instead of failing.
  uint8_t next() { return at_ < size_ ? data_[at_++] : 0; }
  int16_t next16() {
    // The two reads are separate statements parts in a declaration, which fixes their order: the
    // low byte comes first. The bytes 34 12 in hexadecimal give 0x1234, and FF FF gives -1.
    const uint8_t lo = next(), hi = next();
    return static_cast<int16_t>(lo | hi << 8);
  }
  int32_t next32() {
    uint32_t v = 0;
    // Low byte first; the widening to uint32_t keeps the shift by 24 out of the sign bit of an
    // int.
    for (int i = 0; i < 4; ++i) v |= uint32_t(next()) << (8 * i);
    return static_cast<int32_t>(v);
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// Twelve entries, picked by commandNumber for the byte values 51 to 62; a change of length must be
// matched there.
constexpr int JUNK_COMMANDS[] = {-1, 1, 2, 1039, 1041, 1081, 40002, 40004, 40012, 65535, INT_MIN, INT_MAX};
// Sixteen texts, chosen by number in dialogScript. EditorEventScript::dialog passes such a number,
// so reordering them changes what existing scripts type.
constexpr const char* DIALOG_TEXTS[] = {"0",     "50",  "-5",  "1e30", "nan", "inf", "abc", "",
                                        "1e-40", "-0",  "100", "2.5",  "1e5", " 7",  "-inf", "0x10"};
// Eight values, used both for the starting scene and for later host edits; scripts name them by
// position.
constexpr float MIN_WIDTHS[] = {0.0f, 0.001f, 0.5f, 3.0f, 1e6f, -1.0f, 1e-30f, 40.0f};

// Meant for the five kinds of MOUSE_KINDS; whatever is not listed is reported as a right release.
const char* mouseName(EventKind k) {
  switch (k) {
    case EventKind::MouseMove: return "move";
    case EventKind::LeftDown: return "left press";
    case EventKind::LeftUp: return "left release";
    case EventKind::RightDown: return "right press";
    default: return "right release";
  }
}

// The position in this array is the byte stored for a mouse event, read by mouseEvent and written
// by EditorEventScript::mouse.
constexpr EventKind MOUSE_KINDS[] = {EventKind::MouseMove, EventKind::LeftDown, EventKind::LeftUp,
                                     EventKind::RightDown, EventKind::RightUp};

// The host, its scene and the skeleton object the editor edits, with the
// module-wide editing state pointing at them for as long as the run lasts.
class EditorRun {
 public:
  // The window system is installed before any window is made, and the editor's state is cleared
  // before buildScene, which writes some fields of it that the opening is to find. The opening
  // itself is left to run.
  explicit EditorRun(Bytes& in) : in_(in) {
    previousWindowSystem_ = platform::installWindowSystem(&ws_);
    mainWindow_ = ws_.createPlainWindow({0, 0, 800, 600});
    ip_.setMainWindow(mainWindow_);
    rollup_ = ws_.createPlainWindow({820, 0, 1020, 700});
    influenceEditor() = InfluenceEditor{};
    // The dialog keeps its boxes and numbers between runs; each run starts as the module does.
    influenceDialogState() = InfluenceDialogState{};
    warp_ = new SkelvaneWarp;
    warpNode_ = scene_.createNode("Skeleton", nullptr, warp_);
    editState().editedWarp = warp_;
    editState().editInterface = &ip_;
    editState().rollupWindow = rollup_;
    buildScene();
  }
  // The window is destroyed while this run's window system is still installed and the editing
  // state still points at the skeleton object. Only then are the snapshot and the state dropped
  // and the previous window system put back, before the members themselves go.
  ~EditorRun() {
    InfluenceEditor& ed = influenceEditor();
    if (ed.window.handle) ws_.destroyWindow(ed.window.handle);
    releaseSnapshot();
    influenceEditor() = InfluenceEditor{};
    editState().editedWarp = nullptr;
    editState().editInterface = nullptr;
    editState().rollupWindow = nullptr;
    platform::installWindowSystem(previousWindowSystem_);
  }
  // The module-wide state points into this object, so a copy would leave two owners of one state.
  EditorRun(const EditorRun&) = delete;
  EditorRun& operator=(const EditorRun&) = delete;

  std::string run() {
    // Opening is a precondition for all events, so a refusal is reported with the scene that
    // caused it.
    if (showEditor() != 1) return "the editor did not open on " + sceneText_;
    if (std::string broken = check(); !broken.empty()) return "after opening: " + broken;
    // The input is tested only between events: an event may begin on the last byte and read zeros
    // for the rest. The limit bounds the time a long input can take.
    for (size_t n = 1; n <= EDITOR_EVENT_LIMIT && in_.more(); ++n) {
      const std::string what = event();
      // Paints come before the check, so that it sees the state as drawing leaves it and a fault
      // in drawing is laid to the event that asked for it.
      ws_.deliverPendingPaints();
      if (std::string broken = check(); !broken.empty())
        return "event " + std::to_string(n) + " (" + what + "): " + broken;
    }
    return "";
  }

 private:
  static InfluenceEditor& ed() { return influenceEditor(); }
  bool open() const { return ed().window.handle != nullptr; }

  // --- The scene.

  void buildScene() {
    // The order of the reads here is the order in which the EditorEventScript constructor writes:
    // bones, layout, columns, rows, persisted fields, minimum width. The ranges are 2 to 6 bones,
    // 2 to 8 columns and 2 to 7 rows.
    const int bones = 2 + in_.next() % 5;
    const uint8_t layout = in_.next();
    cols_ = 2 + in_.next() % 7;
    rows_ = 2 + in_.next() % 6;
    const uint8_t persisted = in_.next();
    warp_->paramBlock->SetValue(PARAM_MIN_WIDTH, 0, MIN_WIDTHS[in_.next() % 8]);

    const bool branch = layout & 1;
    const int kinds = (layout >> 1) & 3;  // EditorEventScene::Kinds; 3 mixes as 2 does
    std::vector<bool> helper;
    for (int i = 0; i < bones; ++i) {
      helper.push_back(kinds == EditorEventScene::Helpers || (kinds >= EditorEventScene::Mixed && i % 2 == 1));
      // In a chain each bone hangs from the one before. In a branching skeleton it hangs as in a
      // binary heap: bones 1 and 2 from 0, 3 and 4 from 1, 5 from 2.
      const int up = i == 0 ? -1 : branch ? (i - 1) / 2 : i - 1;
      // Boxes hang only from boxes, whose nodes stay at the origin; a helper
      // bone needs a helper parent, the hidden root one when its own is a box.
      const bool linked = up >= 0 && helper[up] == helper[i];
      // With mixed kinds in a branching skeleton, bone 3 is linked to bone 1 since both are
      // helpers, but bone 4, a box whose parent would be helper 1, gets no parent. In a mixed
      // chain neighbours differ in kind, so no two bones are linked.
      bones_.push_back(helper[i] ? helperBone(i, linked ? up : -1, branch)
                                 : boxBone(i, linked ? bones_[up] : nullptr, branch));
    }
    // Bit 16 counts only together with bit 8: a bone that is not animated cannot collapse.
    if (layout & 8) animate(bones_.back(), (layout & 16) != 0);

    body_ = static_cast<TriObject*>(NewTriObject());
    setGrid(cols_, rows_);
    bodyNode_ = scene_.createNode("Body", nullptr, body_);
    scene_.bindToWarp(bodyNode_, warpNode_);
    // The same name as the node just bound; hostEdit can later change it to one that no node has.
    std::strcpy(warp_->boundNodeName, "Body");

    std::vector<INode*> nodes(bones_.begin(), bones_.end());
    // The bone list and the influence table are filled in the same order, so entry i carries the
    // name of bone i.
    warp_->replaceBones(nodes.data(), static_cast<int>(nodes.size()));
    warp_->influence.reset();
    warp_->influence = createInfluenceTable(bones);
    // Records start sized for the mesh (bit 32), nine vertices too long (bit 64) or empty. Bit 32
    // wins when both are set. For a grid of 4 x 3 the sizes are 12, 21 and 0.
    const uint32_t start = layout & 32 ? uint32_t(cols_ * rows_) : layout & 64 ? uint32_t(cols_ * rows_ + 9) : 0;
    for (int i = 0; i < bones; ++i) {
      setEntryName(&warp_->influence->entries[i], bones_[i]->GetName());
      warp_->influence->entries[i].record = newInfluence(start);
    }

    sceneText_ = std::to_string(bones) + (branch ? " branching" : " chained") + " bones of kinds " +
                 std::to_string(kinds) + ", a grid of " + std::to_string(cols_) + " x " + std::to_string(rows_) +
                 ", layout " + std::to_string(layout);
    // What an earlier opening left in the fields that persist.
    ed().frame.drawMesh = persisted & 1;
    // Three bits hold 0 to 7 and the remainder brings them into 0 to 6, so 7 becomes view 0.
    ed().camera.viewIndex = ((persisted >> 1) & 7) % 7;
    ed().frame.vertexMarks = persisted & 16 ? VertexMarks::Large : VertexMarks::Small;
  }

  // A chain runs along x in steps of 3. A branching skeleton zigzags in y and leaves the plane z =
  // 0 except at every third bone: bone 3 is at (6, 2.5, 0) and bone 4 at (8, -2.5, 0.5).
  Point3 place(int i, bool branch) const {
    if (!branch) return {3.0f * i, 0, 0};
    return {2.0f * i, i % 2 ? 2.5f : -2.5f, i % 3 ? 0.5f : 0.0f};
  }

  // A geometric bone: a box of eight points around its place.
  scene::Node* boxBone(int i, scene::Node* parent, bool branch) {
    // The place goes into the points and not into the node's transform, so a box linked under
    // another is not shifted by its parent.
    TriObject* tri = NewTriObject();
    const Point3 c = place(i, branch);
    tri->mesh.setNumVerts(8);
    // The bits of k choose the sides: corner 5, binary 101, lies at +1 in x, -0.6 in y and +0.4 in
    // z from the centre.
    for (int k = 0; k < 8; ++k)
      tri->mesh.setVert(k, c + Point3(k & 1 ? 1.0f : -1.0f, k & 2 ? 0.6f : -0.6f, k & 4 ? 0.4f : -0.4f));
    tri->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
    return scene_.createNode("Bone" + std::to_string(i), parent, tri);
  }

  // A linked bone at its place, under the helper bone up (the root helper for -1).
  scene::Node* helperBone(int i, int up, bool branch) {
    // Made on first need, so a scene of boxes alone has no such node.
    if (!helperRoot_) helperRoot_ = scene_.createNode("Root", nullptr, new scene::BoneObject);
    scene::Node* parent = up >= 0 ? bones_[up] : helperRoot_;
    const Point3 from = up >= 0 ? place(up, branch) : Point3(0, 0, 0);
    scene::Node* n = scene_.createNode("Bone" + std::to_string(i), parent, new scene::BoneObject);
    // The transform is relative to the parent, hence the subtraction: in a chain of helpers bone 2
    // lies at (6, 0, 0) and its parent at (3, 0, 0), which leaves an offset of (3, 0, 0).
    n->setLocalTM(TransMatrix(place(i, branch) - from));
    return n;
  }

  // The bone moves between frames 0 and 30; collapsing, it shrinks to nothing by frame 60.
  static void animate(scene::Node* n, bool collapsing) {
    // The keys are set on c, which is handed back to the node once it is complete.
    scene::Controller c = n->controller();
    c.setPositionKey(0, Point3(0, 0, 0));
    c.setPositionKey(30 * TICKS_PER_FRAME, Point3(4, 3, -2));
    if (collapsing) {
      c.setScaleKey(0, Point3(1, 1, 1));
      c.setScaleKey(60 * TICKS_PER_FRAME, Point3(0, 0, 0));
    }
    n->setController(c);
  }

  // The bound mesh: a grid of cols x rows points over the bones, two faces a cell.
  void setGrid(int cols, int rows) {
    // Needs at least two columns and two rows, because the spacing divides by one less than each.
    // The points span x from -1.5 to 12.5 and y from -3 to 3 whatever their number, so a new grid
    // changes the density and not the extent.
    Mesh& m = body_->mesh;
    m.setNumVerts(cols * rows);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < cols; ++c)
        m.setVert(r * cols + c, Point3(-1.5f + 14.0f * c / (cols - 1), -3.0f + 6.0f * r / (rows - 1), 0.2f));
    // The face array is sized before the loop below writes into it by index; the loop fills
    // exactly this number.
    m.setNumFaces(2 * (cols - 1) * (rows - 1));
    int f = 0;
    for (int r = 0; r + 1 < rows; ++r)
      for (int c = 0; c + 1 < cols; ++c) {
        // The corners of a cell: a and b on this row, d and e above them on the next. With 3
        // columns, the cell at row 0, column 1 has a=1, b=2, d=4, e=5 and gives the faces 1 2 5
        // and 5 4 1.
        const int a = r * cols + c, b = a + 1, d = a + cols, e = d + 1;
        m.faces[f].setVerts(a, b, e);
        m.faces[f++].flags = EDGE_ALL;
        m.faces[f].setVerts(e, d, a);
        m.faces[f++].flags = EDGE_ALL;
      }
    // Sent last, so dependents that look at the mesh find points and faces that fit each other.
    body_->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  }

  // --- Events.

  std::string event() {
    // Mouse, drag and command each take a run of numbers that ends where the next kind starts, so
    // the enumerators must stay in ascending order up to Time. From Time on, one number stands for
    // one kind, and the numbers left over go to hostEdit.
    const int op = in_.next() % 16;
    if (op < int(EditorEventOp::Drag)) return mouseEvent();
    if (op < int(EditorEventOp::Command)) return gesture();
    if (op < int(EditorEventOp::Time)) return command();
    switch (static_cast<EditorEventOp>(op)) {
      case EditorEventOp::Time: return timeChange();
      case EditorEventOp::Editor: return openOrClose();
      case EditorEventOp::Answers: return answers();
      case EditorEventOp::Dialog: return dialogScript();
      case EditorEventOp::Pick: return pickScript();
      case EditorEventOp::HeldKeys: return heldKeys();
      default: return hostEdit();
    }
  }

  // A client coordinate along an axis of size pixels: mostly inside, then
  // the edges and just beyond, then anywhere a 16-bit position reaches.
  int coordinate(int size) {
    const uint8_t tag = in_.next();
    // One byte covers the even positions 0 to 478: a tag of 50 means 100. Odd or larger positions
    // need the 16-bit form.
    if (tag < 0xF0) return tag * 2;
    switch (tag) {
      case 0xF0: return -1;
      case 0xF1: return size - 1;
      case 0xF2: return size;
      case 0xF3: return size + 1;
      case 0xF4: return -size;
      case 0xF5: return 2 * size;
      case 0xF6: return INT16_MIN;
      case 0xF7: return INT16_MAX;
      case 0xF8: return size / 2;
      // Tags 0xF9 to 0xFF; EditorEventScript::coordinate uses 0xFF.
      default: return in_.next16();
    }
  }

  // The byte has its own bit layout, apart from the platform's flag values;
  // EditorEventScript::keys is its inverse.
  unsigned mouseKeys() {
    const uint8_t b = in_.next();
    return (b & 1 ? platform::MOUSE_LEFT : 0) | (b & 2 ? platform::MOUSE_RIGHT : 0) |
           (b & 4 ? platform::MOUSE_SHIFT : 0) | (b & 8 ? platform::MOUSE_CONTROL : 0) |
           (b & 16 ? platform::MOUSE_ALT : 0);
  }

  std::string mouse(EventKind kind, int x, int y, unsigned keys) {
    ws_.mouse(ed().window.handle, kind, x, y, keys);
    return std::string(mouseName(kind)) + " at " + std::to_string(x) + "," + std::to_string(y) + " keys " +
           std::to_string(keys);
  }

  std::string mouseEvent() {
    const EventKind kind = MOUSE_KINDS[in_.next() % 5];
    // Each coordinate is read in its own statement because the order in which function arguments
    // are evaluated is not fixed, and x must come first.
    const int x = coordinate(ed().window.width);
    const int y = coordinate(ed().window.height);
    return mouse(kind, x, y, mouseKeys());
  }

  // A press, up to five moves with the button held and a release.
  std::string gesture() {
    const bool right = in_.next() & 1;
    // Button bits are dropped here and added below from the chosen button, so the flags cannot
    // contradict the drag.
    const unsigned keys = mouseKeys() & ~(platform::MOUSE_LEFT | platform::MOUSE_RIGHT);
    const unsigned button = right ? platform::MOUSE_RIGHT : platform::MOUSE_LEFT;
    int x = coordinate(ed().window.width), y = coordinate(ed().window.height);
    std::string what = std::string(right ? "right" : "left") + " drag from " + std::to_string(x) + "," +
                       std::to_string(y);
    // The handle and the size are fetched again for every message, since handling one may change
    // the editor's state.
    ws_.mouse(ed().window.handle, right ? EventKind::RightDown : EventKind::LeftDown, x, y, keys | button);
    // Zero to five moves. A script that writes 6 would be read as none, and its coordinates would
    // be taken for later events.
    const int moves = in_.next() % 6;
    for (int i = 0; i < moves; ++i) {
      x = coordinate(ed().window.width);
      y = coordinate(ed().window.height);
      ws_.mouse(ed().window.handle, EventKind::MouseMove, x, y, keys | button);
    }
    x = coordinate(ed().window.width);
    y = coordinate(ed().window.height);
    // The release carries no button flag: by then the button is up.
    ws_.mouse(ed().window.handle, right ? EventKind::RightUp : EventKind::LeftUp, x, y, keys);
    return what + " to " + std::to_string(x) + "," + std::to_string(y) + " keys " + std::to_string(keys);
  }

  // Byte values 0 to 40 give commands 1040 to 1080, 41 to 49 give 40003 to 40011, 50 gives 0, 51
  // to 62 pick a junk number and 63 is followed by any 32-bit number.
  int commandNumber() {
    const uint8_t c = in_.next() % 64;
    if (c < 41) return 1040 + c;
    if (c < 50) return 40003 + (c - 41);
    if (c == 50) return 0;
    if (c < 63) return JUNK_COMMANDS[c - 51];
    return in_.next32();
  }

  // Through the window as a posted command would come, from the toolbar
  // (enabled buttons only) or from the menu bar.
  std::string command() {
    const uint8_t route = in_.next() % 3;
    // Number and keys are read before the test for an open editor, so the event takes the same
    // bytes whether or not it can be carried out and the following events keep their meaning.
    const int number = commandNumber();
    const unsigned keys = mouseKeys() & ~(platform::MOUSE_LEFT | platform::MOUSE_RIGHT);
    const std::string what = "command " + std::to_string(number);
    if (!open()) return what + " with the editor closed";
    if (route == 1) {
      ws_.clickToolbarButton(ed().window.toolbar, number, keys);
      return what + " from the toolbar, keys " + std::to_string(keys);
    }
    if (route == 2) {
      ws_.clickMenuItem(ed().window.handle, number);
      return what + " from the menu";
    }
    // The remaining route calls the handler directly, past the toolbar and the menu, so the
    // command arrives whatever state their items are in. The keys byte has no effect on this route
    // or on the menu's.
    platform::WindowEvent e{EventKind::Command};
    e.command = number;
    editorWindowHandler()->handle(ed().window.handle, e);
    return what + " to the window";
  }

  std::string timeChange() {
    const uint8_t tag = in_.next();
    // A remainder of 3 takes a raw 32-bit time, extremes included. Otherwise a 16-bit number is
    // scaled by 40: 25 gives 1000, and the largest, 32767, gives 1310680, far from overflow.
    const TimeValue t = tag % 4 == 3 ? in_.next32() : TimeValue(in_.next16()) * 40;
    ip_.SetTime(t);
    return "time " + std::to_string(t);
  }

  std::string openOrClose() {
    switch (static_cast<EditorAction>(in_.next() % 7)) {
      case EditorAction::Show:
        return "the rollup's button: showEditor answers " + std::to_string(showEditor());
      case EditorAction::Close:
        // closeEditor is called only on an open editor. The other ways of closing are tried in
        // either state, with a null handle where they take one.
        if (!open()) return "nothing (closeEditor with the editor closed)";
        closeEditor();
        return "closeEditor";
      case EditorAction::CloseWindow:
        closeEditorWindow();
        return "closeEditorWindow";
      case EditorAction::RequestClose:
        ws_.requestClose(ed().window.handle);
        return "the window system's close request";
      case EditorAction::MenuClose:
        ws_.clickMenuItem(ed().window.handle, CMD_CLOSE);
        return "the menu's Close";
      case EditorAction::ActivateEditor:
        ws_.setForegroundWindow(ed().window.handle);
        return "the editor window activated";
      default:
        ws_.setForegroundWindow(mainWindow_);
        return "the main window activated";
    }
  }

  std::string answers() {
    const uint8_t b = in_.next();
    // Bit 0 sets the standing answer on every event of this kind, even one meant to queue an
    // answer.
    ws_.setDefaultQuestionAnswer(b & 1 ? platform::ANSWER_YES : platform::ANSWER_NO);
    std::string what = std::string("questions answered ") + (b & 1 ? "Yes" : "No");
    if (b & 2) {
      // Bit 4 outranks bit 8; with neither set the queued answer is No.
      const int queued = b & 4 ? platform::ANSWER_YES : b & 8 ? platform::ANSWER_OK : platform::ANSWER_NO;
      ws_.queueAnswer(queued);
      what += ", next box answered " + std::to_string(queued);
    }
    return what;
  }

  // What the user does in the next "Bones' influence" dialog.
  std::string dialogScript() {
    using Step = platform::ScriptStep;
    std::vector<Step> steps;
    const int edits = in_.next() % 5;
    for (int i = 0; i < edits; ++i) {
      // Bit 0 chooses between strength and falloff, and the remaining bits modulo 3 choose typing,
      // checking or unchecking. Only typing reads a further byte.
      const uint8_t k = in_.next();
      const int edit = k & 1 ? IDC_INFLUENCE_STRENGTH_EDIT : IDC_INFLUENCE_FALLOFF_EDIT;
      const int box = k & 1 ? IDC_INFLUENCE_STRENGTH_CHECK : IDC_INFLUENCE_FALLOFF_CHECK;
      switch ((k >> 1) % 3) {
        case 0: steps.push_back({Step::SetText, edit, DIALOG_TEXTS[in_.next() % 16]}); break;
        case 1: steps.push_back({Step::Check, box, ""}); break;
        default: steps.push_back({Step::Uncheck, box, ""}); break;
      }
    }
    const char* end = "nothing";
    // A sixth value adds no closing step, so the script ends after its edits.
    switch (static_cast<DialogEnd>(in_.next() % 6)) {
      case DialogEnd::Ok: steps.push_back({Step::Click, IDC_INFLUENCE_OK, ""}), end = "OK"; break;
      case DialogEnd::Cancel: steps.push_back({Step::Click, IDC_INFLUENCE_CANCEL, ""}), end = "Cancel"; break;
      case DialogEnd::Enter: steps.push_back({Step::PressEnter, 0, ""}), end = "Enter"; break;
      case DialogEnd::Escape: steps.push_back({Step::PressEscape, 0, ""}), end = "Escape"; break;
      case DialogEnd::CloseBox: steps.push_back({Step::CloseBox, 0, ""}), end = "the close box"; break;
      default: break;
    }
    ws_.queueDialogScript(steps);
    return "next dialog: " + std::to_string(edits) + " edits, then " + end;
  }

  // What the next pick-by-name dialog chooses.
  std::string pickScript() {
    const uint8_t b = in_.next();
    // Multiples of three cancel. Otherwise bits 2 and 3 give the number of names, which may be
    // zero: 5 leads to one name, 13 to three.
    if (b % 3 == 0) {
      ip_.queuePickCancel();
      return "next pick cancelled";
    }
    std::vector<std::string> names;
    for (int i = (b >> 2) % 4; i > 0; --i) {
      const int k = in_.next() % 8;
      // The names are not matched against the scene: a bone may be missing, deleted or named
      // twice, and the mesh or the skeleton itself may be chosen.
      names.push_back(k < 6 ? "Bone" + std::to_string(k) : k == 6 ? "Body" : "Skeleton");
    }
    ip_.queuePick(names);
    return "next pick chooses " + std::to_string(names.size()) + " names";
  }

  // Modifier keys held from now on, for what reads the keyboard state.
  std::string heldKeys() {
    // Sets all three keys each time, so a key whose bit is clear is let go.
    const uint8_t b = in_.next();
    ws_.setKeyDown(platform::KEY_SHIFT, b & 1);
    ws_.setKeyDown(platform::KEY_CONTROL, b & 2);
    ws_.setKeyDown(platform::KEY_ALT, b & 4);
    return "held keys " + std::to_string(b & 7);
  }

  // The host changes the scene under the editor.
  std::string hostEdit() {
    // The scene changes here without any call to the editor, whose snapshot may then describe an
    // earlier scene.
    switch (in_.next() % 5) {
      case 0: {
        // setGrid writes through body_, which is null once the bound node has been deleted.
        if (!bodyNode_) return "nothing (no bound mesh to edit)";
        cols_ = 2 + in_.next() % 7;
        rows_ = 2 + in_.next() % 6;
        setGrid(cols_, rows_);
        return "the bound mesh is now " + std::to_string(cols_ * rows_) + " points";
      }
      case 1: {
        const float w = MIN_WIDTHS[in_.next() % 8];
        warp_->paramBlock->SetValue(PARAM_MIN_WIDTH, ip_.GetTime(), w);
        return "minimum width " + std::to_string(w);
      }
      case 2: {
        // Keeps at least one bone, which also keeps the remainder below from dividing by zero.
        if (bones_.size() < 2) return "nothing (the last bone stays)";
        const size_t i = in_.next() % bones_.size();
        scene_.deleteNode(bones_[i]);
        // Dropped from the list at once, so no later event picks a deleted node. Later bones move
        // down while keeping their names: with bone 1 gone, index 1 is the node called Bone2.
        bones_.erase(bones_.begin() + static_cast<long>(i));
        return "bone " + std::to_string(i) + " deleted from the scene";
      }
      case 3:
        if (!bodyNode_) return "nothing (the bound node is gone)";
        scene_.deleteNode(bodyNode_);
        // Both pointers are cleared together; the tests of bodyNode_ above stand for body_ as
        // well.
        bodyNode_ = nullptr;
        body_ = nullptr;
        return "the bound node deleted from the scene";
      default: {
        const bool junk = in_.next() & 1;
        // The name can be put back to Body even after that node was deleted, which leaves a name
        // that leads nowhere.
        std::strcpy(warp_->boundNodeName, junk ? "Nobody" : "Body");
        return std::string("bound node name ") + (junk ? "Nobody" : "Body");
      }
    }
  }

  // --- Checks.

  // The toolbar shows the active tool, the menu the active view, and only a
  // drag holds the mouse.
  std::string checkControls() {
    const InfluenceEditor& e = ed();
    constexpr EditorMode tools[] = {EditorMode::PanArmed, EditorMode::RotateArmed, EditorMode::PickEditBone,
                                    EditorMode::RegionArmed, EditorMode::ZoomRegionArmed, EditorMode::ZoomArmed,
                                    EditorMode::PickVisualiseBone, EditorMode::PickSelectUnlinked,
                                    EditorMode::PickDeselectUnlinked};
    // Modes may share a button, so buttons are compared and not modes. If the mode's button is
    // none of those listed, all of them must be unchecked.
    const int active = modeButton(e.input.mode);
    for (EditorMode tool : tools) {
      const int button = modeButton(tool);
      if (ws_.isToolbarButtonChecked(e.window.toolbar, button) != (button == active))
        return "button " + std::to_string(button) + (button == active ? " unchecked" : " checked") + " in mode " +
               std::to_string(static_cast<int>(e.input.mode));
    }
    for (int v = 0; v < EDITOR_VIEW_COUNT; ++v)
      if (ws_.isMenuItemChecked(e.window.handle, viewCommand(v)) != (v == e.camera.viewIndex))
        return "the menu's check mark of view " + std::to_string(v) + " with view " +
               std::to_string(e.camera.viewIndex) + " active";
    const bool dragging = e.input.mode == EditorMode::PanDrag || e.input.mode == EditorMode::RotateDrag ||
                          e.input.mode == EditorMode::ZoomDrag || e.input.mode == EditorMode::ZoomRegionDrag ||
                          e.input.mode == EditorMode::RegionDrag;
    // Tested in both directions: a drag without the capture is as wrong as a capture that outlives
    // its drag.
    if ((ws_.getCapture() == e.window.handle) != dragging)
      return std::string("the mouse is ") + (dragging ? "not " : "") + "captured in mode " +
             std::to_string(static_cast<int>(e.input.mode));
    return "";
  }

  // Edges are inclusive, so left equal to right is one pixel wide and not empty.
  static bool emptyRect(const EditorRect& r) { return r.left > r.right || r.top > r.bottom; }

  static std::string rectText(const EditorRect& r) {
    // Four integers of up to 11 characters and 8 of punctuation need 53 bytes with the terminator.
    char buf[96];
    std::snprintf(buf, sizeof buf, "{%d, %d, %d, %d}", r.left, r.top, r.right, r.bottom);
    return buf;
  }

  // A dirty rectangle is empty or lies within the guard band of the projection.
  static bool saneDirty(const EditorRect& r, int width, int height) {
    // Comes first because an empty rectangle may be inverted, with edges that mean nothing by
    // themselves.
    if (emptyRect(r)) return true;
    constexpr int slack = 64;
    // The band adds PROJECTION_MARGIN window sizes on each side of the window, plus 64 pixels.
    return r.left >= -PROJECTION_MARGIN * width - slack && r.right <= (PROJECTION_MARGIN + 1) * width + slack &&
           r.top >= -PROJECTION_MARGIN * height - slack && r.bottom <= (PROJECTION_MARGIN + 1) * height + slack;
  }

  // An owned buffer of no elements holds no block.
  static bool holds(const void* block, size_t bytes) {
    // block must be null or the start of a heap block, as malloc_usable_size requires. The usable
    // size may be somewhat larger than the size requested, so a shortfall within that rounding is
    // not seen.
    return bytes == 0 || (block && malloc_usable_size(const_cast<void*>(block)) >= bytes);
  }

  // Returns the first broken rule as text, or an empty string when all hold. The mode, the view
  // and the windows are tested before checkControls and the buffer tests, which rely on them.
  std::string check() {
    const InfluenceEditor& e = ed();
    const int mode = static_cast<int>(e.input.mode);
    if (mode < 0 || mode >= EDITOR_MODE_COUNT) return "mode " + std::to_string(mode) + " is none of the fifteen";
    if (e.camera.viewIndex < 0 || e.camera.viewIndex >= EDITOR_VIEW_COUNT)
      return "view index " + std::to_string(e.camera.viewIndex);
    const bool cameraDrag = e.input.mode == EditorMode::PanDrag || e.input.mode == EditorMode::RotateDrag ||
                            e.input.mode == EditorMode::ZoomDrag;
    // Tested one way only: a camera drag may run without the dimmed frame, but the dimmed frame
    // may not outlast the drag.
    if (open() && e.frame.cameraDrag && !cameraDrag)
      return "the dimmed frame of a camera drag outside one, in mode " + std::to_string(mode);

    // Whether the window exists is asked of the window system, so a handle kept after destruction
    // does not count as a window.
    const bool window = e.window.handle && ws_.isWindow(e.window.handle);
    if (editState().editorOpen != window) return std::string("editState().editorOpen is ") + (editState().editorOpen ? "1" : "0") + " but the window " +
                                     (window ? "exists" : "does not");
    if (e.window.handle && !window) return "the editor keeps a destroyed window";
    if (platform::Window c = ws_.getCapture(); c && !ws_.isWindow(c)) return "the mouse is captured by a destroyed window";
    if (!open()) {
      if (e.snapshot.bones || e.snapshot.mesh || !e.snapshot.vertexSelected.empty())
        return "a closed editor keeps its snapshot";
      if (e.window.toolbar || e.window.statusBar || e.window.backBufferContext)
        return "a closed editor keeps its controls or back buffer";
    } else {
      if (!ws_.isWindow(e.window.toolbar) || !ws_.isWindow(e.window.statusBar))
        return "the open editor lost its toolbar or status bar";
      if (!e.window.backBufferContext) return "the open editor has no back buffer";
      // Rectangles include their last pixel, hence the -1: a window of 400 x 300 has the full
      // rectangle 0, 0, 399, 299.
      const EditorRect full{0, 0, e.window.width - 1, e.window.height - 1};
      // Inverted on both axes, so emptyRect holds for it at any window size.
      const EditorRect none{e.window.width + 1, e.window.height + 1, -1, -1};
      if (std::memcmp(&e.frame.full, &full, sizeof full) != 0) return "fullRect " + rectText(e.frame.full);
      if (std::memcmp(&e.frame.empty, &none, sizeof none) != 0) return "emptyRect " + rectText(e.frame.empty);
      if (!saneDirty(e.frame.dirty, e.window.width, e.window.height)) return "dirtyRect " + rectText(e.frame.dirty);
      if (!saneDirty(e.frame.lastDirty, e.window.width, e.window.height))
        return "lastDirtyRect " + rectText(e.frame.lastDirty);
      if (std::string broken = checkControls(); !broken.empty()) return broken;
    }

    // Besides the bone indices, -1 and -2 are allowed. The bound is the present count, so an index
    // kept after the bone list shrank is caught.
    if (e.input.hotBone < -2 || e.input.hotBone >= warp_->boneCount())
      return "hot bone " + std::to_string(e.input.hotBone) + " of " + std::to_string(warp_->boneCount());

    if (e.snapshot.bones) {
      const int n = e.snapshot.bones->vertexCount();
      if (!holds(e.snapshot.boneScreen.data(), sizeof(ScreenPoint) * n) ||
          !holds(e.snapshot.boneOnScreen.data(), size_t(n)))
        return "the bone boxes' screen arrays are shorter than their " + std::to_string(n) + " corners";
    }
    if (e.snapshot.mesh) {
      const EditorMesh& m = *e.snapshot.mesh;
      const int n = m.vertexCount();
      // This must match exactly, while the blocks below need only be large enough.
      if (e.snapshot.vertexSelected.size() != size_t(n))
        return "vertexSelected has " + std::to_string(e.snapshot.vertexSelected.size()) + " entries for " +
               std::to_string(n) + " vertices";
      if (!holds(e.snapshot.vertexSelected.data(), size_t(n)))
        return "vertexSelected's block is shorter than " + std::to_string(n);
      if (!holds(e.snapshot.meshScreen.data(), sizeof(ScreenPoint) * n) ||
          !holds(e.snapshot.meshOnScreen.data(), size_t(n)))
        return "the mesh's screen arrays are shorter than its " + std::to_string(n) + " vertices";
      if (!holds(e.snapshot.faceEdges.data(), sizeof(uint32_t) * m.faceCount()))
        return "faceEdges is shorter than the faces";
      // Each corner must name a point of the snapshot's own mesh, not of the scene's, which
      // hostEdit may have changed since.
      for (int f = 0; f < m.faceCount(); ++f)
        for (int k = 0; k < 3; ++k)
          if (m.faces[f][k] < 0 || m.faces[f][k] >= n) return "face " + std::to_string(f) + " indexes no vertex";
    }

    const InfluenceTable* t = warp_->influence.get();
    for (int i = 0; t && i < t->count; ++i) {
      const InfluenceEntry& entry = t->entries[i];
      // An entry may lack a record only if its name is empty. Such an entry is skipped, because
      // the size test below reads through the record.
      if (!entry.record.get()) {
        if (entry.boneName[0]) return "the live entry " + std::string(entry.boneName) + " has no record";
        continue;
      }
      // The record is measured against its own vertex count, which need not match the mesh: the
      // scene may start with empty or longer records.
      if (!holds(entry.record.get(), influenceSize(entry.record->vertexCount)))
        return "the record of entry " + std::to_string(i) + " is shorter than its " +
               std::to_string(entry.record->vertexCount) + " vertices need";
    }
    return "";
  }

  Bytes& in_;
  // Members are destroyed in reverse order, so the window system goes first, then the core
  // interface, and last the scene it was built on.
  scene::Scene scene_;
  scene::CoreInterface ip_{scene_};
  platform::HeadlessWindowSystem ws_;
  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
  platform::Window mainWindow_ = nullptr;
  platform::Window rollup_ = nullptr;
  SkelvaneWarp* warp_ = nullptr;
  scene::Node* warpNode_ = nullptr;
  // The bones still in the scene; positions shift when one is deleted, so an index here is not the
  // number in the name.
  std::vector<scene::Node*> bones_;
  scene::Node* helperRoot_ = nullptr;
  TriObject* body_ = nullptr;
  scene::Node* bodyNode_ = nullptr;
  int cols_ = 2, rows_ = 2;
  std::string sceneText_;
};

}  // namespace

std::string runEditorEvents(const uint8_t* data, size_t size) {
  // Declared before the run, which keeps a reference to it. Empty input is valid: all zeros give
  // two bones and a 2 x 2 grid, and the editor is still opened and checked once.
  Bytes in(data, size);
  EditorRun run(in);
  return run.run();
}

// Writes the six bytes buildScene reads. Values outside its ranges wrap on reading: 7 bones are
// stored as 5 and come back as 2. A branching scene of kinds 2 with mesh-sized records has the
// layout 1 + 4 + 32 = 37.
EditorEventScript::EditorEventScript(const EditorEventScene& s) {
  const int records = s.records == EditorEventScene::MeshSized ? 32 : s.records == EditorEventScene::Oversized ? 64 : 0;
  bytes_ = {static_cast<uint8_t>(s.bones - 2),
            static_cast<uint8_t>((s.branch ? 1 : 0) | s.kinds << 1 | (s.animated ? 8 : 0) | (s.collapsing ? 16 : 0) |
                                 records),
            static_cast<uint8_t>(s.cols - 2),
            static_cast<uint8_t>(s.rows - 2),
            static_cast<uint8_t>((s.drawMesh ? 1 : 0) | s.viewIndex << 1 | (s.vertexDisplayMode == 2 ? 16 : 0)),
            static_cast<uint8_t>(s.minWidth)};
}

// Uses the one-byte form where it is exact: 100 becomes 50. An odd, negative or large position
// takes three bytes, so 101 becomes FF 65 00 in hexadecimal.
void EditorEventScript::coordinate(int v) {
  if (v >= 0 && v < 0xF0 * 2 && v % 2 == 0) {
    bytes_.push_back(static_cast<uint8_t>(v / 2));
    return;
  }
  bytes_.push_back(0xFF);
  put16(v);
}

void EditorEventScript::keys(unsigned k) {
  bytes_.push_back(static_cast<uint8_t>((k & platform::MOUSE_LEFT ? 1 : 0) | (k & platform::MOUSE_RIGHT ? 2 : 0) |
                                        (k & platform::MOUSE_SHIFT ? 4 : 0) | (k & platform::MOUSE_CONTROL ? 8 : 0) |
                                        (k & platform::MOUSE_ALT ? 16 : 0)));
}

// Keeps the low 16 bits, which preserves negative positions: -1 is stored as FF FF and read back
// as -1. A larger value wraps, 70000 to 4464.
void EditorEventScript::put16(int v) {
  bytes_.push_back(static_cast<uint8_t>(v & 0xFF));
  bytes_.push_back(static_cast<uint8_t>((v >> 8) & 0xFF));
}

void EditorEventScript::put32(int32_t v) {
  // The cast to unsigned makes the shift independent of the sign; the order is the one next32
  // reads.
  for (int i = 0; i < 4; ++i) bytes_.push_back(static_cast<uint8_t>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
}

// A kind outside MOUSE_KINDS stops the search at index 4 and is written as a right release.
EditorEventScript& EditorEventScript::mouse(EventKind kind, int x, int y, unsigned k) {
  op(EditorEventOp::Mouse);
  int index = 0;
  while (index < 4 && MOUSE_KINDS[index] != kind) ++index;
  bytes_.push_back(static_cast<uint8_t>(index));
  coordinate(x);
  coordinate(y);
  keys(k);
  return *this;
}

// Takes at most five moves, since the reader reduces the count modulo 6. Button flags in k are
// ignored there; right alone decides the button.
EditorEventScript& EditorEventScript::drag(int x0, int y0, const std::vector<std::pair<int, int>>& moves, int x1,
                                           int y1, bool right, unsigned k) {
  op(EditorEventOp::Drag);
  bytes_.push_back(right ? 1 : 0);
  keys(k);
  coordinate(x0);
  coordinate(y0);
  bytes_.push_back(static_cast<uint8_t>(moves.size()));
  for (const auto& [x, y] : moves) {
    coordinate(x);
    coordinate(y);
  }
  coordinate(x1);
  coordinate(y1);
  return *this;
}

// The inverse of commandNumber: 1045 becomes 5 and 40005 becomes 43, while any number outside the
// short forms follows the byte 63 in full.
EditorEventScript& EditorEventScript::command(int number, CommandRoute route, unsigned k) {
  op(EditorEventOp::Command);
  bytes_.push_back(static_cast<uint8_t>(route));
  if (number >= 1040 && number <= 1080) {
    bytes_.push_back(static_cast<uint8_t>(number - 1040));
  } else if (number >= 40003 && number <= 40011) {
    bytes_.push_back(static_cast<uint8_t>(41 + number - 40003));
  } else if (number == 0) {
    bytes_.push_back(50);
  } else {
    bytes_.push_back(63);
    put32(number);
  }
  keys(k);
  return *this;
}

EditorEventScript& EditorEventScript::time(int32_t t) {
  op(EditorEventOp::Time);
  // Selects the raw form, so t arrives unscaled.
  bytes_.push_back(3);
  put32(t);
  return *this;
}

EditorEventScript& EditorEventScript::editor(EditorAction action) {
  op(EditorEventOp::Editor);
  bytes_.push_back(static_cast<uint8_t>(action));
  return *this;
}

// Leaves bit 1 clear, so only the standing answer changes and nothing is queued.
EditorEventScript& EditorEventScript::answer(bool yes) {
  op(EditorEventOp::Answers);
  bytes_.push_back(yes ? 1 : 0);
  return *this;
}

EditorEventScript& EditorEventScript::queueAnswer(int a) {
  op(EditorEventOp::Answers);
  const uint8_t which = a == platform::ANSWER_YES ? 4 : a == platform::ANSWER_OK ? 8 : 0;
  // Bit 1 asks for the queued answer. Bit 0 stays clear, so the event also sets the standing
  // answer to No; a test that wants Yes must call answer afterwards.
  bytes_.push_back(static_cast<uint8_t>(2 | which));
  return *this;
}

// Takes at most four edits. The first of each pair picks strength or falloff, the second is a
// position in DIALOG_TEXTS from 0 to 15; as the kind byte is 0 or 1, each edit is a typed text.
EditorEventScript& EditorEventScript::dialog(DialogEnd end, const std::vector<std::pair<bool, int>>& edits) {
  op(EditorEventOp::Dialog);
  bytes_.push_back(static_cast<uint8_t>(edits.size()));
  for (const auto& [strength, text] : edits) {
    bytes_.push_back(strength ? 1 : 0);
    bytes_.push_back(static_cast<uint8_t>(text));
  }
  bytes_.push_back(static_cast<uint8_t>(end));
  return *this;
}

EditorEventScript& EditorEventScript::holdKeys(bool shift, bool control, bool alt) {
  op(EditorEventOp::HeldKeys);
  bytes_.push_back(static_cast<uint8_t>((shift ? 1 : 0) | (control ? 2 : 0) | (alt ? 4 : 0)));
  return *this;
}

EditorEventScript& EditorEventScript::regrid(int cols, int rows) {
  op(EditorEventOp::Host);
  // The leading 0 selects the new grid in hostEdit. Columns may be 2 to 8 and rows 2 to 7.
  bytes_.insert(bytes_.end(), {0, static_cast<uint8_t>(cols - 2), static_cast<uint8_t>(rows - 2)});
  return *this;
}

// The index counts the bones present at that moment, so deleting index 1 twice removes Bone1 and
// then Bone2.
EditorEventScript& EditorEventScript::deleteBone(int index) {
  op(EditorEventOp::Host);
  bytes_.insert(bytes_.end(), {2, static_cast<uint8_t>(index)});
  return *this;
}

EditorEventScript& EditorEventScript::deleteBoundNode() {
  op(EditorEventOp::Host);
  // Needs no operand; repeated, it finds the node gone and changes nothing.
  bytes_.push_back(3);
  return *this;
}
