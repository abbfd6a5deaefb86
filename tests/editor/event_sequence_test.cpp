// The editor driven through long sequences of events, random ones from fixed
// seeds and hand-written ones through the paths where modes, drags, dialogs
// and the window's life cross. The driver checks the editor's state after
// every event and names the first event after which a check failed.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "editor/camera.h"
#include "editor/editorids.h"
#include "support/editor_event_driver.h"

using namespace skelvane;

namespace {

using platform::EventKind;
using platform::MOUSE_ALT;
using platform::MOUSE_CONTROL;
using platform::MOUSE_LEFT;
using platform::MOUSE_RIGHT;
using platform::MOUSE_SHIFT;

// Bytes as a fuzzer would first try them: any value anywhere.
std::vector<uint8_t> randomBytes(std::mt19937& gen) {
  // The length, from 8 to 700, is drawn before the bytes and from the same generator, so each
  // input depends on every draw made before it. Distributions of int are used because the standard
  // does not allow uniform_int_distribution over uint8_t; each value is narrowed afterwards.
  std::uniform_int_distribution<int> length(8, 700), byte(0, 255);
  std::vector<uint8_t> bytes(static_cast<size_t>(length(gen)));
  for (uint8_t& b : bytes) b = static_cast<uint8_t>(byte(gen));
  return bytes;
}

// Gives a value from 0 to n - 1, so n must be at least 1. With n = 2 it serves as a coin toss,
// which is how the flags below are drawn.
int pick(std::mt19937& gen, int n) { return std::uniform_int_distribution<int>(0, n - 1)(gen); }

// A point mostly inside the viewport, sometimes on its edges or far outside.
int coordinate(std::mt19937& gen, int size) {
  // Seven draws in ten fall inside 0 to size - 1, two on or next to an edge and one far away.
  const int kind = pick(gen, 10);
  if (kind < 7) return pick(gen, size);
  // For size 385 the candidates are -1, 0, 384, 385 and 386: the last point inside and the first
  // outside on either side, where an off-by-one in a bounds test would show.
  if (kind < 9) return std::vector<int>{-1, 0, size - 1, size, size + 1}[pick(gen, 5)];
  // Ranges from -30000 to 29999, so negative positions far from the window occur as well as large
  // positive ones.
  return pick(gen, 60000) - 30000;
}

unsigned modifiers(std::mt19937& gen) {
  // Each of the three bits of k stands for one modifier, which makes all eight combinations
  // equally likely. For example k = 5 gives Shift and Alt, and k = 0 gives none.
  const int k = pick(gen, 8);
  return (k & 1 ? MOUSE_SHIFT : 0) | (k & 2 ? MOUSE_CONTROL : 0) | (k & 4 ? MOUSE_ALT : 0);
}

int commandNumber(std::mt19937& gen) {
  // Of twenty draws fifteen give 1040 to 1080, three give 40003 to 40011, one gives 0 and one any
  // number from -50000 to 49999. The last two kinds check that numbers without a command leave the
  // editor consistent.
  const int kind = pick(gen, 20);
  if (kind < 15) return 1040 + pick(gen, 41);
  if (kind < 18) return 40003 + pick(gen, 9);
  if (kind < 19) return 0;
  return pick(gen, 100000) - 50000;
}

// A session as a user would make it: mostly commands and the mouse on an
// open editor, now and then a dialog, a time change, closing and opening.
std::vector<uint8_t> userSession(std::mt19937& gen) {
  // The scene must be filled in before the script is built from it below. The order of the draws
  // matters too: a pick added, removed or moved here shifts the generator and turns every later
  // session of the test into a different one.
  EditorEventScene scene;
  // Between 2 and 6 bones, so there is always more than one to select, hover over or delete.
  scene.bones = 2 + pick(gen, 5);
  scene.branch = pick(gen, 2);
  scene.kinds = static_cast<EditorEventScene::Kinds>(pick(gen, 3));
  scene.animated = pick(gen, 3) == 0;
  scene.collapsing = pick(gen, 2);
  scene.records = static_cast<EditorEventScene::Records>(pick(gen, 3));
  // The grid has 2 to 8 columns and 2 to 7 rows, the same ranges that the regrid event draws from,
  // so a regrid can shrink the mesh as well as enlarge it.
  scene.cols = 2 + pick(gen, 7);
  scene.rows = 2 + pick(gen, 6);
  scene.drawMesh = pick(gen, 2);
  scene.viewIndex = pick(gen, 7);
  scene.vertexDisplayMode = 1 + pick(gen, 2);
  scene.minWidth = pick(gen, 8);
  EditorEventScript s(scene);
  // These sizes go to coordinate, so its edge values lie around 385 across and 425 down.
  constexpr int W = 385, H = 425;
  // Between 20 and 139 steps. A drag counts as one step here although it holds a press, several
  // moves and an ending.
  const int events = 20 + pick(gen, 120);
  for (int i = 0; i < events; ++i) {
    // The bounds below are cumulative percentages: 30 for single mouse events, 15 for drags, 30
    // for commands, 5 for times, 6 for opening and closing, 6 for dialogs, 3 for answers, 2 for
    // keys, 2 for regrids and 1 for deletions. Changing one bound also changes the share of the
    // branch after it.
    const int kind = pick(gen, 100);
    if (kind < 30) {
      const EventKind kinds[] = {EventKind::MouseMove, EventKind::LeftDown, EventKind::LeftUp, EventKind::RightDown,
                                 EventKind::RightUp};
      // The kind of event and the left-button flag are drawn independently, so releases without a
      // press and moves that claim a held button both occur. The editor has to cope with such
      // contradictions; the drag branch supplies the well-formed gestures.
      s.mouse(kinds[pick(gen, 5)], coordinate(gen, W), coordinate(gen, H), modifiers(gen) | (pick(gen, 2) ? MOUSE_LEFT : 0));
    } else if (kind < 45) {
      // From 0 to 5 moves between press and end; with none, the drag ends without any move having
      // been seen.
      std::vector<std::pair<int, int>> moves(static_cast<size_t>(pick(gen, 6)));
      for (auto& m : moves) m = {coordinate(gen, W), coordinate(gen, H)};
      s.drag(coordinate(gen, W), coordinate(gen, H), moves, coordinate(gen, W), coordinate(gen, H), pick(gen, 5) == 0,
             modifiers(gen));
    } else if (kind < 75) {
      s.command(commandNumber(gen), static_cast<CommandRoute>(pick(gen, 3)), modifiers(gen));
    } else if (kind < 80) {
      // Three times in four this is a multiple of 160 from 0 to 14240, otherwise any time from
      // -1000000 to 999999, which may be negative or off the multiples of 160.
      s.time(pick(gen, 4) == 0 ? pick(gen, 2000000) - 1000000 : 160 * pick(gen, 90));
    } else if (kind < 86) {
      // Opening as often as closing keeps the editor open for most of the session.
      const int a = pick(gen, 10);
      // Half the draws are Show. The other five values, 5 to 9, become the enumerators numbered 1
      // to 5, so renumbering EditorAction changes what the sessions do here.
      s.editor(a < 5 ? EditorAction::Show : static_cast<EditorAction>(a - 4));
    } else if (kind < 92) {
      std::vector<std::pair<bool, int>> edits(static_cast<size_t>(pick(gen, 3)));
      for (auto& e : edits) e = {pick(gen, 2) == 1, pick(gen, 16)};
      // The ending is one of the enumerators numbered 0 to 5, with 0 to 2 edits. As a dialog may
      // or may not be opened later, the session does not tie this step to a command that opens
      // one.
      s.dialog(static_cast<DialogEnd>(pick(gen, 6)), edits);
    } else if (kind < 95) {
      s.answer(pick(gen, 2));
    } else if (kind < 97) {
      s.holdKeys(pick(gen, 2), pick(gen, 2), pick(gen, 2));
    } else if (kind < 99) {
      s.regrid(2 + pick(gen, 7), 2 + pick(gen, 6));
    } else {
      // Deletions are kept to one step in a hundred because what they remove is gone for the steps
      // that follow. The index runs from 0 to 5 whatever the scene's bone count, which can be as
      // low as 2.
      if (pick(gen, 2))
        s.deleteBone(pick(gen, 6));
      else
        s.deleteBoundNode();
    }
  }
  // The session ends up in the same byte form as the random inputs, so both kinds take the same
  // way through runEditorEvents.
  return s.bytes();
}

// One generator feeds all 150 runs, so to repeat run 37 alone the 37 inputs before it must still
// be drawn. An empty result means that every check passed; the first other result ends the test,
// and its run number tells how far to draw.
TEST(EditorEventSequences, RandomBytesKeepTheEditorConsistent) {
  std::mt19937 gen(11);
  for (int run = 0; run < 150; ++run) {
    const std::vector<uint8_t> bytes = randomBytes(gen);
    ASSERT_EQ(runEditorEvents(bytes), "") << "run " << run;
  }
}

// Uses its own seed, so changing the random-bytes test does not alter these sessions. Changing
// userSession or one of its helpers does, and a run number noted earlier then means another
// session.
TEST(EditorEventSequences, RandomUserSessionsKeepTheEditorConsistent) {
  std::mt19937 gen(4011);
  for (int run = 0; run < 250; ++run) {
    const std::vector<uint8_t> bytes = userSession(gen);
    ASSERT_EQ(runEditorEvents(bytes), "") << "run " << run;
  }
}

// Sequences through the crossings the random ones reach only by chance.
struct Sequence {
  // Reported when the sequence fails, since the bytes alone would not tell which one it was.
  std::string name;
  EditorEventScript script;
};

// A scene whose mesh is drawn, so that vertices are on screen for the region and selection
// commands. The fields not set here keep the scene's defaults.
EditorEventScene withMesh() {
  EditorEventScene s;
  s.drawMesh = true;
  s.cols = 6;
  s.rows = 4;
  return s;
}

std::vector<Sequence> trickySequences() {
  std::vector<Sequence> all;
  // Appends a sequence and returns its script for chaining. The reference points into the vector
  // and may dangle after the next push_back, so each chain must be complete before add is called
  // again. The spelled-out return type is needed: plain deduction would return a copy, and the
  // chained events would be lost with it.
  auto add = [&](const std::string& name, const EditorEventScene& scene) -> EditorEventScript& {
    all.push_back({name, EditorEventScript(scene)});
    return all.back().script;
  };
  // The command comes while the left button is still held, so the later move and release reach an
  // editor whose pan has already been ended by that command.
  add("a command during a pan drag", withMesh())
      .command(CMD_PAN, CommandRoute::Toolbar)
      .mouse(EventKind::LeftDown, 100, 200, MOUSE_LEFT)
      .mouse(EventKind::MouseMove, 140, 230, MOUSE_LEFT)
      .command(CMD_SELECT_ALL_VERTICES, CommandRoute::Toolbar)
      .mouse(EventKind::MouseMove, 180, 260, MOUSE_LEFT)
      .mouse(EventKind::LeftUp, 180, 260);
  // Rotating works on the User view, so a view chosen in mid-drag has to undo the rotation and
  // switch views at once. The release then arrives with no drag to finish.
  add("a view chosen during a rotate drag", withMesh())
      .command(CMD_ROTATE, CommandRoute::Toolbar)
      .mouse(EventKind::LeftDown, 150, 200, MOUSE_LEFT)
      .mouse(EventKind::MouseMove, 170, 240, MOUSE_LEFT)
      .command(VIEW_COMMAND_FRONT + 4, CommandRoute::Menu)
      .mouse(EventKind::LeftUp, 170, 240);
  // The dialog's ending and edits are given before the command that opens it, because the dialog
  // runs inside that command. The release with Control held comes after it has closed.
  add("the influence dialog opened during a region drag", withMesh())
      .command(CMD_SELECT_BY_REGION)
      .mouse(EventKind::LeftDown, 20, 60, MOUSE_LEFT)
      .mouse(EventKind::MouseMove, 300, 380, MOUSE_LEFT)
      .command(CMD_SELECT_ALL_BONES)
      .dialog(DialogEnd::Ok, {{false, 1}, {true, 3}})
      .command(CMD_EDIT_INFLUENCE)
      .mouse(EventKind::LeftUp, 300, 380, MOUSE_CONTROL);
  // The left button stays down throughout: the right press carries both flags and the right
  // release only the left one. One more move and the left release therefore follow a drag that the
  // right click has cancelled.
  add("a right click in the middle of a zoom drag", withMesh())
      .command(CMD_ZOOM)
      .mouse(EventKind::LeftDown, 190, 200, MOUSE_LEFT)
      .mouse(EventKind::MouseMove, 190, 120, MOUSE_LEFT)
      .mouse(EventKind::RightDown, 190, 120, MOUSE_LEFT | MOUSE_RIGHT)
      .mouse(EventKind::RightUp, 190, 120, MOUSE_LEFT)
      .mouse(EventKind::MouseMove, 190, 80, MOUSE_LEFT)
      .mouse(EventKind::LeftUp, 190, 80);
  // Unlike the zoom sequence, no right release is sent: the left release follows the right press
  // directly.
  add("a right click in the middle of a zoom-region drag", withMesh())
      .command(CMD_ZOOM_REGION)
      .mouse(EventKind::LeftDown, 50, 60, MOUSE_LEFT)
      .mouse(EventKind::MouseMove, 250, 300, MOUSE_LEFT)
      .mouse(EventKind::RightDown, 250, 300, MOUSE_LEFT | MOUSE_RIGHT)
      .mouse(EventKind::LeftUp, 250, 300);
  // Each way of closing is put through both sequences below, which makes eight in all. The text
  // becomes the start of the sequence's name.
  const std::pair<EditorAction, const char*> closings[] = {{EditorAction::Close, "closeEditor"},
                                                           {EditorAction::CloseWindow, "closeEditorWindow"},
                                                           {EditorAction::RequestClose, "a close request"},
                                                           {EditorAction::MenuClose, "the menu's Close"}};
  for (const auto& [close, how] : closings) {
    // The move and the release sent after closing find no open editor. Once it is shown again, a
    // fresh zoom drag checks that no trace of the pan is left; its release is 30 pixels above the
    // press with no move between them.
    add(std::string(how) + " during a pan drag, then reopening", withMesh())
        .command(CMD_PAN)
        .mouse(EventKind::LeftDown, 100, 200, MOUSE_LEFT)
        .mouse(EventKind::MouseMove, 120, 210, MOUSE_LEFT)
        .editor(close)
        .mouse(EventKind::MouseMove, 130, 220, MOUSE_LEFT)
        .mouse(EventKind::LeftUp, 130, 220)
        .editor(EditorAction::Show)
        .mouse(EventKind::MouseMove, 140, 230)
        .command(CMD_ZOOM)
        .mouse(EventKind::LeftDown, 140, 230, MOUSE_LEFT)
        .mouse(EventKind::LeftUp, 140, 200);
    // Here the editor is reopened before the button comes up, so the reopened window gets an Alt
    // release whose press it did not see.
    add(std::string(how) + " during a region drag, then reopening", withMesh())
        .command(CMD_SELECT_BY_REGION)
        .mouse(EventKind::LeftDown, 10, 50, MOUSE_LEFT)
        .mouse(EventKind::MouseMove, 380, 400, MOUSE_LEFT)
        .editor(close)
        .editor(EditorAction::Show)
        .mouse(EventKind::LeftUp, 380, 400, MOUSE_ALT)
        .command(CMD_INVERT_VERTICES);
  }
  // The lambda derives a scene with a moving, collapsing bone from the usual one. The times 2400
  // and 9600 fall between moves of the same drag. The two extreme times come after the release,
  // with the extent computed at the smallest one.
  add("a time change during a rotate drag of a moving bone", [] {
    EditorEventScene s = withMesh();
    s.animated = true;
    s.collapsing = true;
    return s;
  }())
      .command(CMD_ROTATE)
      .mouse(EventKind::LeftDown, 30, 60, MOUSE_LEFT)
      .mouse(EventKind::MouseMove, 60, 90, MOUSE_LEFT)
      .time(15 * 160)
      .mouse(EventKind::MouseMove, 90, 120, MOUSE_LEFT)
      .time(60 * 160)
      .mouse(EventKind::MouseMove, 120, 150, MOUSE_LEFT)
      .mouse(EventKind::LeftUp, 120, 150)
      .time(INT32_MIN)
      .command(CMD_ZOOM_EXTENT)
      .time(INT32_MAX);
  // All vertices are selected and a region drag is open when the grid shrinks from 6 by 4 to 2 by
  // 2, so whatever was sized for the old mesh is now too long. Growing to 8 by 7 before the
  // exclusion commands tests the opposite case, data shorter than the mesh.
  add("a time change during a region drag after the mesh lost points", withMesh())
      .command(CMD_SELECT_ALL_VERTICES)
      .command(CMD_SELECT_BY_REGION)
      .mouse(EventKind::LeftDown, 10, 50, MOUSE_LEFT)
      .regrid(2, 2)
      .time(160)
      .mouse(EventKind::MouseMove, 380, 400, MOUSE_LEFT)
      .mouse(EventKind::LeftUp, 380, 400)
      .regrid(8, 7)
      .command(CMD_ZONE_SELECT)
      .command(CMD_EXCLUDE)
      .command(CMD_INCLUDE)
      .command(CMD_SELECT_EXCLUDED, CommandRoute::Window, MOUSE_SHIFT);
  // The mesh changes and later the bound node goes while the editor is closed, so each reopening
  // meets a scene unlike the one it left. The doubled Show opens an editor that is already open.
  add("reopening after close keeps the persisting fields usable", withMesh())
      .command(CMD_VERTEX_DISPLAY_MODE)
      .command(VIEW_COMMAND_FRONT + 2, CommandRoute::Menu)
      .command(CMD_DRAW_BONES)
      .editor(EditorAction::MenuClose)
      .regrid(3, 2)
      .editor(EditorAction::Show)
      .editor(EditorAction::Show)
      .command(CMD_INVERT_VERTICES)
      .command(CMD_DRAW_MESH)
      .editor(EditorAction::RequestClose)
      .deleteBoundNode()
      .editor(EditorAction::Show)
      .command(CMD_DRAW_MESH)
      .command(CMD_SELECT_ALL_VERTICES);
  // The pointer moves before the deletion and the press comes at the same spot after it, so a hot
  // bone remembered from the move could name a bone that no longer exists.
  add("a bone deleted under an armed pick tool", withMesh())
      .command(CMD_EDIT_INTERACTIVELY)
      .mouse(EventKind::MouseMove, 190, 210)
      .deleteBone(0)
      .mouse(EventKind::LeftDown, 190, 210, MOUSE_LEFT)
      .mouse(EventKind::LeftUp, 190, 210)
      .editor(EditorAction::ActivateMain)
      .editor(EditorAction::ActivateEditor)
      .command(CMD_RESET_EXCLUSION)
      .mouse(EventKind::RightDown, 190, 210, MOUSE_RIGHT);
  // Vertices are excluded first so that the reset has something to clear. A No is queued between
  // the two resets, so the second one starts with a different answer waiting.
  add("questions answered Yes while exclusions are reset", withMesh())
      .command(CMD_SELECT_ALL_BONES)
      .command(CMD_SELECT_ALL_VERTICES)
      .command(CMD_EXCLUDE)
      .answer(true)
      .command(CMD_RESET_EXCLUSION)
      .queueAnswer(platform::ANSWER_NO)
      .command(CMD_RESET_EXCLUSION)
      .command(CMD_EXCLUDE_UNLINKED);
  return all;
}

TEST(EditorEventSequences, HandWrittenSequencesKeepTheEditorConsistent) {
  // EXPECT rather than ASSERT lets the remaining sequences run after one has failed.
  for (const Sequence& s : trickySequences()) EXPECT_EQ(runEditorEvents(s.script.bytes()), "") << s.name;
}

}  // namespace

// Inputs the fuzzer once broke the editor with, kept as they were found.
TEST(EditorEventSequences, FoundByTheFuzzer) {
  // Each entry is a whole input for runEditorEvents and is reported by its index, so new ones
  // belong at the end. The bytes have to stay exactly as they are: a single changed one could turn
  // the rest into other events.
  const std::vector<std::vector<uint8_t>> found = {
      // A pan drag that ended with the mouse on the toolbar left the Pan button checked in Idle.
      {0xfe, 0x1a, 0x04, 0x02, 0x0d, 0x00, 0x06, 0x00, 0x04, 0xc1, 0xc1, 0xc1, 0xc1, 0x06, 0x00, 0x11,
       0x00, 0x06, 0x00, 0x09, 0x00, 0x06, 0x00, 0x32, 0x00, 0x06, 0x00, 0x2a, 0x00, 0x0f, 0x02, 0x01,
       0x06, 0x00, 0x05, 0x00, 0x04, 0x00, 0x00, 0x05, 0x05, 0xc1, 0xc1, 0xc1, 0x00, 0x1e, 0x2d, 0x01,
       0x09, 0x03, 0x60, 0x09, 0x00, 0x00, 0x00, 0x00, 0x96, 0x96, 0x01, 0x09, 0x03, 0x80, 0x25, 0x00,
       0x00, 0x00, 0x02, 0x3c, 0x4b, 0x00, 0x04, 0x00, 0x03, 0x00, 0x09, 0x03, 0x00, 0x00, 0x00, 0x00},
  };
  for (size_t i = 0; i < found.size(); ++i) EXPECT_EQ(runEditorEvents(found[i]), "") << "input " << i;
}
