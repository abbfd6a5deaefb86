// The rollup's dialog procedure: its initialisation and the command of each
// button. The check boxes, edit fields and spinners belong to the parameter
// map, which writes the parameter block itself.
#include "model/editstate.h"
#include "editor/editorstate.h"
#include "editor/editorwindow.h"
#include "editor/snapshot.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "prx/prximport.h"
#include "ui/messages.h"
#include "panel/choosers.h"
#include "model/editstate.h"
#include "panel/controls.h"
#include "panel/labels.h"
#include "rollup/rollup.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {

constexpr const char* BUILD_LABEL = "build 8.18.96 ";
constexpr const char* EDITION_LABEL = "open edition";
// The host's redraw request for every viewport.
constexpr TimeValue REDRAW_ALL_VIEWS = 0x47;

// Null while editInterface is null, which EndEditParams makes it when an edit session closes.
platform::Window mainWindow() { return editState().editInterface ? editState().editInterface->GetMainWindow() : nullptr; }

void redraw() {
  if (editState().editInterface) editState().editInterface->RedrawViews(REDRAW_ALL_VIEWS);
}

// Not a plain query: it compacts the bone list first and goes by what compactBones returns, so a
// caller that passes this test works on a list compacted just before.
bool haveBones() { return editState().editedWarp && editState().editedWarp->compactBones(); }

void showAbout() {
  showMessage(mainWindow(), platform::MSGBOX_OK | platform::MSGBOX_ICONINFORMATION, loadResourceString(STRING_ABOUT),
              BUILD_LABEL, EDITION_LABEL);
}

// The test IsHidden() == show picks out the bones in the wrong state. With show true, a hidden
// bone gives true == true and gets Hide(false), while a visible one is left alone. Null entries
// are skipped, and the views are redrawn once after the loop, not per bone.
void showBones(bool show) {
  if (!haveBones()) return;
  for (int i = 0; i < editState().editedWarp->boneCount(); ++i) {
    INode* bone = editState().editedWarp->boneAt(i);
    if (bone && bone->IsHidden() == show) bone->Hide(!show);
  }
  redraw();
}

// The warp keeps its bound node by name, so the node is looked up again on each call; when no node
// has that name, nothing happens. The views are redrawn only if the node's state really changes.
void showBoundNodeInScene(bool show) {
  if (!editState().editedWarp || !editState().editInterface) return;
  INode* node = editState().editInterface->FindNodeByName(editState().editedWarp->boundNodeName);
  if (!node || node->IsHidden() != show) return;
  node->Hide(!show);
  redraw();
}

void command(platform::Window w, int id) {
  switch (id) {
    case IDC_INFLUENCE_EDITOR:
      if (!haveBones()) return;
      showSelection(editState().editedWarp, w);
      showEditor();
      return;
    case IDC_ABOUT:
      showAbout();
      return;
    case IDC_ASSIGN:
      // The editor is closed before the bone list is compacted and chosen anew, so it is not open
      // while the list changes under it.
      closeEditorWindow();
      if (editState().editedWarp) editState().editedWarp->compactBones();
      showSelection(editState().editedWarp, w);
      // When the chooser returns false, the panel already shows the compacted list from the call
      // above, and the deformation is not refreshed.
      if (!chooseBones()) return;
      showSelection(editState().editedWarp, w);
      refreshDeformation(nullptr);
      return;
    case IDC_REFRESH:
      showSelection(editState().editedWarp, w);
      // The labels are refreshed in any case; the scene is rebuilt only when the editor has a
      // window handle and is also marked open.
      if (editState().editedWarp && influenceEditor().window.handle && editState().editorOpen) rebuildScene(true);
      return;
    case IDC_IMPORT_PRX:
      closeEditorWindow();
      importPrx(editState().editedWarp, editState().editInterface, mainWindow());
      showSelection(editState().editedWarp, w);
      refreshDeformation(nullptr);
      return;
    case IDC_SELECT_GROUP:
      // This comes before the bone test, so the editor closes even when there are no bones to
      // choose from.
      closeEditorWindow();
      if (!haveBones()) return;
      chooseGroupBones();
      showSelection(editState().editedWarp, w);
      refreshDeformation(nullptr);
      return;
    case IDC_BOUND_NODE:
      closeEditorWindow();
      if (editState().editedWarp) editState().editedWarp->compactBones();
      showSelection(editState().editedWarp, w);
      if (chooseBoundNode()) showBoundNode(editState().editedWarp, w);
      return;
    case IDC_SHOW_BONES:
      showBones(true);
      return;
    case IDC_HIDE_BONES:
      showBones(false);
      return;
    case IDC_SHOW_BOUND_NODE:
      showBoundNodeInScene(true);
      return;
    case IDC_HIDE_BOUND_NODE:
      showBoundNodeInScene(false);
      return;
    default:
      return;
  }
}

class RollupDialogProc : public ParamMapUserDlgProc {
 public:
  bool DlgProc(TimeValue t, IParamMap* map, platform::Window hWnd, unsigned msg, WPARAM wParam,
               LPARAM lParam) override {
    // Stored on every message, before the dispatch, so the handlers below already find the current
    // dialog in the shared state.
    editState().rollupWindow = hWnd;
    switch (msg) {
      case DLGMSG_INITDIALOG:
        if (editState().editedWarp) {
          editState().editedWarp->compactBones();
          showSelection(editState().editedWarp, hWnd);
          showBoundNode(editState().editedWarp, hWnd);
        }
        return true;
      case DLGMSG_COMMAND:
        // The low word of wParam holds the control's id and the high word the notification code:
        // 0x000103E9 gives 0x03E9, which is 1001.
        command(hWnd, static_cast<int>(wParam & 0xFFFF));
        return false;
      default:
        return false;
    }
  }
};

}  // namespace

ParamMapUserDlgProc* rollupDialogProc() {
  // Made on the first call and kept until the program ends, so the pointer stays valid from one
  // parameter map to the next. The object has no fields; what it works on comes from editState().
  static RollupDialogProc proc;
  return &proc;
}

}  // namespace skelvane
