// What the rollup shows of the object: the selected bones, the bound node, and
// the re-evaluation after a command changed the bones.
#include <cstdio>

#include "deform/influence.h"
#include "host/interface.h"
#include "host/nodeops.h"
#include "ui/messages.h"
#include "model/editstate.h"
#include "panel/controls.h"
#include "panel/labels.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {

// Asks every dependent, of whatever class, to evaluate the geometry again.
constexpr PartID PART_TOPO_GEOM = 3;

TimeValue currentTime() {
  Interface* ip = editState().editInterface ? editState().editInterface : GetCOREInterface();
  return ip ? ip->GetTime() : 0;
}

void repaint(platform::Window window) {
  platform::WindowSystem& ws = platform::windowSystem();
  ws.invalidateRect(window, nullptr, false);
  ws.updateWindow(window);
}

}  // namespace

void showSelection(SkelvaneWarp* warp, platform::Window window) {
  if (!warp) return;
  const int n = warp->boneCount();
  int selected = 0, last = 0;
  float falloff = 100.0f, strength = 1.0f;
  for (int i = 0; i < n; ++i) {
    const BoneInfluence* r = lookupInfluence(warp->influence.get(), warp->boneAt(i));
    if (!r || !r->selected) continue;
    ++selected;
    last = i;
    falloff = r->falloff * 100.0f;
    strength = r->strength;
  }

  char label[BOUND_NODE_NAME_SIZE + 32];
  if (selected == 1)
    std::snprintf(label, sizeof label, "<%s> / %d", nodeName(warp->boneAt(last)), n);
  else
    std::snprintf(label, sizeof label, "%d / %d", selected, n);
  platform::WindowSystem& ws = platform::windowSystem();
  ws.setWindowText(ws.getDialogItem(window, IDC_SELECTION_LABEL), label);

  if (IParamBlock* pb = warp->paramBlock) {
    const TimeValue t = currentTime();
    pb->SetValue(PARAM_FALLOFF_FLAG, t, 0);
    pb->SetValue(PARAM_FALLOFF, t, falloff);
    pb->SetValue(PARAM_STRENGTH_FLAG, t, 0);
    pb->SetValue(PARAM_STRENGTH, t, strength);
  }
  repaint(window);
}

void showBoundNode(SkelvaneWarp* warp, platform::Window window) {
  if (!warp) return;
  char caption[BOUND_NODE_NAME_SIZE + 8];
  const char* name = warp->boundNodeName[0] ? warp->boundNodeName : loadResourceString(STRING_NONE);
  std::snprintf(caption, sizeof caption, "<%s>", name);
  platform::WindowSystem& ws = platform::windowSystem();
  ws.setWindowText(ws.getDialogItem(window, IDC_BOUND_NODE), caption);
}

void refreshDeformation(platform::Window window) {
  if (!editState().editedWarp || !editState().editedWarp->paramBlock) return;
  IParamBlock* pb = editState().editedWarp->paramBlock;
  const TimeValue t = currentTime();
  Interval valid = FOREVER;
  int master = 0;
  pb->GetValue(PARAM_MASTER_FRAME, t, master, valid);
  pb->SetValue(PARAM_MASTER_FRAME, t, master);
  // The host's notification reaches every dependent and travels on through
  // them, which is what the full-range, all-classes request asks for.
  pb->NotifyDependents(FOREVER, PART_TOPO_GEOM, kRefMsgChange);
  if (window) repaint(window);
}

}  // namespace skelvane
