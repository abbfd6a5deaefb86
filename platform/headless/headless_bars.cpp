// Toolbars and status bars of the headless backend: child controls laid out
// by control_layout along the top and bottom of their parent's client area.
#include <algorithm>

#include "platform/control_layout.h"
#include "platform/headless/headless.h"
#include "platform/headless/headless_objects.h"

namespace platform {

using headless::Object;
using headless::ObjectKind;

namespace {

// A handle of the wrong kind is treated like an unknown one, so callers need a single null test.
Object* asKind(Object* o, ObjectKind kind) { return o && o->kind == kind ? o : nullptr; }

}  // namespace

std::vector<ToolbarButton>* HeadlessWindowSystem::toolbarButtons(Window toolbar) {
  Object* t = asKind(find(toolbar), ObjectKind::Toolbar);
  return t ? &t->toolbar->buttons : nullptr;
}

StatusBarParts* HeadlessWindowSystem::statusBarParts(Window statusBar) {
  Object* s = asKind(find(statusBar), ObjectKind::StatusBar);
  return s ? &s->status : nullptr;
}

Window HeadlessWindowSystem::createToolbar(const ToolbarCreate& create) {
  Object* parent = find(create.parent);
  if (!parent) return nullptr;
  auto made = std::make_unique<Object>();
  made->kind = ObjectKind::Toolbar;
  made->parent = parent;
  made->id = create.controlId;
  made->style = create.style;
  made->visible = true;
  made->background = parent->background;
  made->toolbar = std::make_unique<headless::ToolbarState>();
  if (create.buttons && create.buttonCount > 0)
    made->toolbar->buttons.assign(create.buttons, create.buttons + create.buttonCount);
  // The copied record still points at the caller's array, so its pointer and count are redirected
  // to the toolbar's own vector. The caller may then free its array, but the pointer holds only as
  // long as that vector is not reallocated.
  made->toolbar->create = create;
  made->toolbar->create.buttons = made->toolbar->buttons.data();
  made->toolbar->create.buttonCount = static_cast<int>(made->toolbar->buttons.size());
  Object* o = addObject(std::move(made));
  // The new toolbar has neither a frame nor button rectangles yet. It must already be in objects_
  // and linked to its parent when the parent's bars are laid out.
  resized(*parent);
  return handleOf(o);
}

Rect HeadlessWindowSystem::toolbarButtonRect(Window toolbar, int command) {
  std::vector<ToolbarButton>* buttons = toolbarButtons(toolbar);
  const int index = buttons ? findToolbarButton(*buttons, command) : -1;
  if (index < 0) return {0, 0, 0, 0};
  // The button's index is used directly in rects, so rects must keep the same length and order as
  // buttons.
  return find(toolbar)->toolbar->rects[index];
}

void HeadlessWindowSystem::clickToolbarButton(Window toolbar, int command, unsigned keys) {
  Object* t = find(toolbar);
  // For an unknown toolbar t is null, so it is read only after isToolbarButtonEnabled has said
  // yes; the order of the two tests matters.
  if (!isToolbarButtonEnabled(toolbar, command) || !t->enabled) return;
  WindowEvent e{EventKind::Command};
  e.command = command;
  e.notifyCode = NOTIFY_CLICKED;
  e.control = toolbar;
  // The command goes to the toolbar's parent, with the toolbar named as the control it came from.
  deliverWithKeys(t->parent, e, keys);
}

std::string HeadlessWindowSystem::hoverToolbarButton(Window toolbar, int command) {
  Object* t = find(toolbar);
  std::vector<ToolbarButton>* buttons = toolbarButtons(toolbar);
  // The null test on buttons comes first because it also covers an unknown toolbar, for which t
  // could not be read.
  if (!buttons || findToolbarButton(*buttons, command) < 0 || !(t->style & TOOLBAR_TOOLTIPS)) return "";
  WindowEvent e{EventKind::TooltipRequest};
  e.command = command;
  e.control = toolbar;
  deliver(t->parent, e);
  // The text is copied into the result, so the handler's buffer need not last beyond this call. A
  // handler that sets no tooltip gives an empty string.
  return e.tooltip ? e.tooltip : "";
}

Window HeadlessWindowSystem::createStatusBar(Window parent, int controlId, const char* text) {
  Object* p = find(parent);
  if (!p) return nullptr;
  auto made = std::make_unique<Object>();
  made->kind = ObjectKind::StatusBar;
  made->parent = p;
  made->id = controlId;
  made->visible = true;
  made->background = p->background;
  // The bar starts with one part that holds the whole text, and a null text becomes an empty one.
  made->status = {{-1}, {text ? text : ""}};
  Object* o = addObject(std::move(made));
  resized(*p);
  return handleOf(o);
}

}  // namespace platform
