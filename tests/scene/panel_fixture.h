#pragma once
// A command panel in a headless window with a module of one rollup template,
// and an object that opens a rollup of its parameter block when it begins
// editing, recording what the panel tells it.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "host/object.h"
#include "host/parammap.h"
#include "platform/headless/headless.h"
#include "scene/view/command_panel.h"
#include "scene/view/core_interface.h"
#include "support/window_system_install.h"

namespace paneltest {

using platform::ControlKind;

constexpr int ROLLUP = 300;
constexpr int ON_CHECK = 10, TIME_EDIT = 20, TIME_SPIN = 21, FLOAT_EDIT = 30, FLOAT_SPIN = 31, INT_EDIT = 40,
              INT_SPIN = 41, GO_BUTTON = 50;
// Positions in the block that newBlock makes; its descriptions must stay in this order.
constexpr int P_ON = 0, P_TIME = 1, P_FLOAT = 2, P_INT = 3;

// Positions and sizes are in dialog units, relative to the rollup. Nothing here ties an edit field
// to its spinner; the descriptions in DESCS pair them by ID.
inline constexpr platform::DialogControl CONTROLS[] = {
    {ON_CHECK, ControlKind::AutoCheckBox, "On", 4, 4, 50, 10, platform::CONTROL_TABSTOP},
    {TIME_EDIT, ControlKind::CustomEdit, "", 4, 18, 30, 10, platform::CONTROL_TABSTOP},
    {TIME_SPIN, ControlKind::Spinner, "", 36, 18, 7, 10, 0},
    {FLOAT_EDIT, ControlKind::CustomEdit, "", 4, 32, 30, 10, platform::CONTROL_TABSTOP},
    {FLOAT_SPIN, ControlKind::Spinner, "", 36, 32, 7, 10, 0},
    {INT_EDIT, ControlKind::CustomEdit, "", 4, 46, 30, 10, platform::CONTROL_TABSTOP},
    {INT_SPIN, ControlKind::Spinner, "", 36, 46, 7, 10, 0},
    {GO_BUTTON, ControlKind::PushButton, "Go", 4, 60, 40, 13, platform::CONTROL_TABSTOP},
};
inline constexpr platform::DialogTemplate DIALOGS[] = {
    {ROLLUP, nullptr, platform::DIALOG_CHILD, 0, 0, 100, 80, "MS Sans Serif", 8, "Template caption", CONTROLS,
     static_cast<int>(std::size(CONTROLS))},
};
// Only the dialog table is filled, with its single template.
inline constexpr platform::ResourceDirectory RESOURCES{nullptr, 0, nullptr, 0, DIALOGS, 1};

// Frames 0 to 100 for the time, 0.5 to 10 in steps of 0.25 for the float,
// -5 to 5 for the int.
inline ParamUIDesc DESCS[] = {
    ParamUIDesc(P_ON, TYPE_SINGLECHEKBOX, ON_CHECK),
    ParamUIDesc(P_TIME, EDITTYPE_TIME, TIME_EDIT, TIME_SPIN, 0.0f, 100.0f, 1.0f, stdTimeDim),
    ParamUIDesc(P_FLOAT, EDITTYPE_FLOAT, FLOAT_EDIT, FLOAT_SPIN, 0.5f, 10.0f, 0.25f),
    ParamUIDesc(P_INT, EDITTYPE_INT, INT_EDIT, INT_SPIN, -5.0f, 5.0f, 1.0f),
};

// The block comes back with no reference to it, so the caller must either refer to it from an
// object or end it with DeleteThis.
inline IParamBlock* newBlock() {
  static const ParamBlockDescID desc[] = {
      {TYPE_INT, nullptr, false, 0},
      {TYPE_TIMEVALUE, nullptr, false, 1},
      {TYPE_FLOAT, nullptr, false, 2},
      {TYPE_INT, nullptr, false, 3},
  };
  return CreateParameterBlock(desc, 4, 1);
}

// The ID and notification code are stored already unpacked from the low and high 16 bits of
// wParam; 0x0001000A would be ID 10 with code 1.
struct ProcCall {
  unsigned msg;
  platform::Window window;
  int id, notifyCode;
  LPARAM lParam;
  IParamMap* map;
};

class RecordingProc : public ParamMapUserDlgProc {
 public:
  bool DlgProc(TimeValue t, IParamMap* map, platform::Window hWnd, unsigned msg, WPARAM wParam,
               LPARAM lParam) override {
    calls.push_back({msg, hWnd, static_cast<int>(wParam & 0xFFFF), static_cast<int>(wParam >> 16), lParam, map});
    times.push_back(t);
    // Only the initialisation counts as handled; other messages are recorded and reported as not
    // handled.
    return msg == DLGMSG_INITDIALOG;
  }
  // Counts instead of deleting, since the procedure is a member of its object or a local of a
  // test.
  void DeleteThis() override { ++released; }
  std::vector<unsigned> messages() const {
    std::vector<unsigned> m;
    for (const ProcCall& c : calls) m.push_back(c.msg);
    return m;
  }
  std::vector<ProcCall> calls;
  // Runs parallel to calls: the same index is the same message, unless a test clears just one of
  // them.
  std::vector<TimeValue> times;
  int released = 0;
};

struct EditCall {
  bool begin;
  DWORD flags;
  Animatable* other;  // prev for begin, next for end
};

// Opens one rollup of its block on begin and closes it when the panel removes
// the rollups; keeps the open map for the next object of its class otherwise.
class PanelObject : public BaseObject {
 public:
  // The map pointer is kept as a reference, so an object sees at once what another of its class
  // opened or closed, and the pointer must outlive both.
  PanelObject(platform::ModuleHandle module, Class_ID id, IParamMap*& shared) : module_(module), id_(id), map_(shared) {
    MakeRefByID(FOREVER, 0, newBlock());
  }
  // The reference is dropped here because a base destructor would no longer reach this class's
  // overrides of NumRefs, GetReference and SetReference.
  ~PanelObject() override { DeleteAllRefsFromMe(); }

  SClass_ID SuperClassID() override { return SUPERCLASS_HELPER; }
  Class_ID ClassID() override { return id_; }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int i) override { return block; }
  void SetReference(int i, RefTargetHandle t) override { block = static_cast<IParamBlock*>(t); }
  // Does nothing, as the objects are members of the fixture and go with it.
  void DeleteThis() override {}

  void BeginEditParams(Interface* ip, DWORD flags, Animatable* prev) override {
    calls.push_back({true, flags, prev});
    // A map still open from another object of the class is switched to this block, which keeps its
    // window; otherwise a new rollup is made.
    if (map_)
      map_->SetParamBlock(block);
    else
      map_ = CreateCPParamMap(DESCS, static_cast<int>(std::size(DESCS)), block, ip, module_, ROLLUP, "Panel object", 0);
    // Creation gives null without a panel or a matching template. On a reused map this call also
    // lets the previous object's procedure go.
    if (map_) map_->SetUserDlgProc(&proc);
  }
  void EndEditParams(Interface* ip, DWORD flags, Animatable* next) override {
    calls.push_back({false, flags, next});
    // Without the remove flag the map stays open and the shared pointer keeps it for the next
    // object.
    if (!(flags & END_EDIT_REMOVEUI)) return;
    DestroyCPParamMap(map_);
    // Cleared so that the next begin creates a map instead of reusing the destroyed one.
    map_ = nullptr;
  }

  IParamBlock* block = nullptr;
  RecordingProc proc;
  std::vector<EditCall> calls;

 private:
  platform::ModuleHandle module_;
  Class_ID id_;
  IParamMap*& map_;
};

// Two objects of the fixture have the first class and one the second, so both reuse and
// replacement of a rollup can be tested.
constexpr Class_ID KIND_A(0x7E57, 0xA), KIND_B(0x7E57, 0xB);

class PanelTest : public ::testing::Test {
 protected:
  // The first rollup's window; none without a rollup.
  platform::Window rollup() {
    const std::vector<scene::ParamMap*> all = panel.rollups();
    return all.empty() ? nullptr : all.front()->window();
  }
  platform::Window item(int id) { return ws.getDialogItem(rollup(), id); }
  std::string text(int id) {
    char buf[256];
    ws.getWindowText(item(id), buf, sizeof buf);
    return buf;
  }
  double spinner(int id) { return ws.spinnerValue(item(id)); }
  bool checked(int id) { return ws.isDialogButtonChecked(rollup(), id); }
  void type(int id, const std::string& s) { ws.typeIntoDialogControl(rollup(), id, s); }
  platform::Rect rect(platform::Window w) {
    platform::Rect r{};
    EXPECT_TRUE(ws.getWindowRect(w, r));
    return r;
  }

  platform::HeadlessWindowSystem ws;
  WindowSystemInstall installed{ws};
  platform::Window panelWindow = ws.createPlainWindow({0, 0, 300, 800});
  platform::ModuleInstance module{"panel-test.dlm", &RESOURCES};
  // The open map of each class.
  IParamMap* mapA = nullptr;
  IParamMap* mapB = nullptr;
  PanelObject a{&module, KIND_A, mapA};
  PanelObject a2{&module, KIND_A, mapA};
  PanelObject b{&module, KIND_B, mapB};
  scene::Scene scene;
  scene::CoreInterface ip{scene};
  // Goes first, while the objects it may still be editing are there.
  scene::CommandPanel panel{ip, panelWindow};
};

}  // namespace paneltest
