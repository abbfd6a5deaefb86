/*
 * Reads a dialog template once into a table from control id to the control's text and the caption
 * of its group box, from which commands are named later without the template.
 */
#include "scene/view/control_captions.h"

namespace scene {
namespace {

bool holds(const platform::DialogControl& outer, const platform::DialogControl& inner) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.cx <= outer.x + outer.cx &&
         inner.y + inner.cy <= outer.y + outer.cy;
}

}  // namespace

ControlCaptions::ControlCaptions(const platform::DialogTemplate& dialog) {
  const platform::DialogControl* begin = dialog.controls;
  const platform::DialogControl* end = dialog.controls ? dialog.controls + dialog.controlCount : dialog.controls;
  for (const platform::DialogControl* c = begin; c != end; ++c) {
    if (c->kind == platform::ControlKind::GroupBox) continue;
    const platform::DialogControl* group = nullptr;
    for (const platform::DialogControl* g = begin; g != end; ++g) {
      // Of nested boxes the innermost wins: a box replaces the one found so far only when it lies
      // within it.
      if (g->kind == platform::ControlKind::GroupBox && holds(*g, *c) && (!group || holds(*group, *g))) group = g;
    }
    captions_[c->id] = {c->text ? c->text : "", group && group->text ? group->text : ""};
  }
}

std::string ControlCaptions::name(int id, const std::string& shown) const {
  const auto found = captions_.find(id);
  // A button made as "None" in a box "Target" and now showing "Hand" is named "Target"; while it
  // still shows "None" it is named "None".
  if (found == captions_.end() || found->second.group.empty() || shown == found->second.text) return shown;
  return found->second.group;
}

}  // namespace scene
