// The rollup's dialog procedure: its initialisation and the command of each
// button. The check boxes, edit fields and spinners belong to the parameter
// map, which writes the parameter block itself.
#include "model/vertexcache.h"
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

platform::Window mainWindow() { return editInterface ? editInterface->GetMainWindow() : nullptr; }

void redraw() {
  if (editInterface) editInterface->RedrawViews(REDRAW_ALL_VIEWS);
}

bool haveBones() { return editedWarp && editedWarp->compactBones(); }

void showAbout() {
  showMessage(mainWindow(), platform::MSGBOX_OK | platform::MSGBOX_ICONINFORMATION, loadResourceString(STRING_ABOUT),
              BUILD_LABEL, EDITION_LABEL);
}

void showBones(bool show) {
  if (!haveBones()) return;
  for (int i = 0; i < editedWarp->boneCount(); ++i) {
    INode* bone = editedWarp->boneAt(i);
    if (bone && bone->IsHidden() == show) bone->Hide(!show);
  }
  redraw();
}

void showBoundNodeInScene(bool show) {
  if (!editedWarp || !editInterface) return;
  INode* node = editInterface->FindNodeByName(editedWarp->boundNodeName);
  if (!node || node->IsHidden() != show) return;
  node->Hide(!show);
  redraw();
}

void command(platform::Window w, int id) {
  switch (id) {
    case IDC_INFLUENCE_EDITOR:
      if (!haveBones()) return;
      showSelection(editedWarp, w);
      showEditor();
      return;
    case IDC_ABOUT:
      showAbout();
      return;
    case IDC_ASSIGN:
      closeEditorWindow();
      if (editedWarp) editedWarp->compactBones();
      showSelection(editedWarp, w);
      if (!chooseBones()) return;
      showSelection(editedWarp, w);
      refreshDeformation(nullptr);
      return;
    case IDC_REFRESH:
      showSelection(editedWarp, w);
      if (editedWarp && influenceEditor().window.handle && editorOpen) rebuildScene(true);
      return;
    case IDC_IMPORT_PRX:
      closeEditorWindow();
      importPrx(editedWarp, editInterface, mainWindow());
      showSelection(editedWarp, w);
      refreshDeformation(nullptr);
      return;
    case IDC_SELECT_GROUP:
      closeEditorWindow();
      if (!haveBones()) return;
      chooseGroupBones();
      showSelection(editedWarp, w);
      refreshDeformation(nullptr);
      return;
    case IDC_BOUND_NODE:
      closeEditorWindow();
      if (editedWarp) editedWarp->compactBones();
      showSelection(editedWarp, w);
      if (chooseBoundNode()) showBoundNode(editedWarp, w);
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
    rollupWindow = hWnd;
    switch (msg) {
      case DLGMSG_INITDIALOG:
        if (editedWarp) {
          editedWarp->compactBones();
          showSelection(editedWarp, hWnd);
          showBoundNode(editedWarp, hWnd);
        }
        return true;
      case DLGMSG_COMMAND:
        command(hWnd, static_cast<int>(wParam & 0xFFFF));
        return false;
      default:
        return false;
    }
  }
};

}  // namespace

ParamMapUserDlgProc* rollupDialogProc() {
  static RollupDialogProc proc;
  return &proc;
}

}  // namespace skelvane
