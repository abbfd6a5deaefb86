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

// Null passes straight through, so callers can wrap find directly and test once for both an
// unknown handle and an object of another kind.
Object* asKind(Object* o, ObjectKind kind) { return o && o->kind == kind ? o : nullptr; }

// The button of a command, with its index; separators never match.
ToolbarButton* toolbarButton(Object* toolbar, int command, size_t* index = nullptr) {
  if (!toolbar || toolbar->kind != ObjectKind::Toolbar) return nullptr;
  std::vector<ToolbarButton>& buttons = toolbar->toolbar->buttons;
  for (size_t i = 0; i < buttons.size(); ++i) {
    // Separators are skipped but still counted, so the index is a position among all buttons. With
    // a separator first and the command's button second, it is 1.
    if (buttons[i].style & TOOLSTYLE_SEPARATOR || buttons[i].command != command) continue;
    if (index) *index = i;
    return &buttons[i];
  }
  return nullptr;
}

bool setButtonState(Object* toolbar, int command, uint8_t flag, bool on) {
  ToolbarButton* b = toolbarButton(toolbar, command);
  if (!b) return false;
  // Only the given flag changes, because checked and enabled are separate bits of one byte. The
  // casts bring the promoted int back to that width.
  b->state = on ? uint8_t(b->state | flag) : uint8_t(b->state & ~flag);
  return true;
}

}  // namespace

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
  made->toolbar->create = create;
  // The copied create still points at the caller's array, so it is redirected to the toolbar's own
  // buttons, which resized later hands to layoutToolbar. Anything that reallocates the vector must
  // set this pointer again.
  made->toolbar->create.buttons = made->toolbar->buttons.data();
  made->toolbar->create.buttonCount = static_cast<int>(made->toolbar->buttons.size());
  Object* o = addObject(std::move(made));
  // Adding a bar does not change the parent's size, but resized also lays out its bars, which
  // gives the new toolbar its frame, button rectangles and pixels. The toolbar must already be in
  // the object list here.
  resized(*parent);
  return handleOf(o);
}

bool HeadlessWindowSystem::checkToolbarButton(Window toolbar, int command, bool checked) {
  return setButtonState(find(toolbar), command, TOOLBUTTON_CHECKED, checked);
}

bool HeadlessWindowSystem::enableToolbarButton(Window toolbar, int command, bool enabled) {
  return setButtonState(find(toolbar), command, TOOLBUTTON_ENABLED, enabled);
}

bool HeadlessWindowSystem::isToolbarButtonChecked(Window toolbar, int command) {
  ToolbarButton* b = toolbarButton(find(toolbar), command);
  return b && (b->state & TOOLBUTTON_CHECKED);
}

bool HeadlessWindowSystem::isToolbarButtonEnabled(Window toolbar, int command) {
  ToolbarButton* b = toolbarButton(find(toolbar), command);
  return b && (b->state & TOOLBUTTON_ENABLED);
}

Rect HeadlessWindowSystem::toolbarButtonRect(Window toolbar, int command) {
  Object* t = find(toolbar);
  size_t index = 0;
  if (!toolbarButton(t, command, &index)) return {0, 0, 0, 0};
  // The button index is reused for the rectangles, so the layout has to yield one for each button,
  // separators included.
  return t->toolbar->rects[index];
}

void HeadlessWindowSystem::clickToolbarButton(Window toolbar, int command, unsigned keys) {
  Object* t = find(toolbar);
  ToolbarButton* b = toolbarButton(t, command);
  // A missing button also covers a null toolbar, which makes reading t->enabled valid. The click
  // does not toggle the checked flag; that takes a call to checkToolbarButton.
  if (!b || !(b->state & TOOLBUTTON_ENABLED) || !t->enabled) return;
  WindowEvent e{EventKind::Command};
  e.command = command;
  e.notifyCode = NOTIFY_CLICKED;
  e.control = toolbar;
  deliverWithKeys(t->parent, e, keys);
}

std::string HeadlessWindowSystem::hoverToolbarButton(Window toolbar, int command) {
  Object* t = find(toolbar);
  // The button's enabled flag is not tested, so a disabled button still asks for its tooltip.
  if (!toolbarButton(t, command) || !(t->style & TOOLBAR_TOOLTIPS)) return "";
  WindowEvent e{EventKind::TooltipRequest};
  e.command = command;
  e.control = toolbar;
  deliver(t->parent, e);
  // The handler's text is copied into the result, so its pointer has to stay valid only until this
  // return.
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
  // A bar starts with one part. Edges and texts keep equal lengths, and at least one text must
  // exist because setWindowText and getWindowText use the first without checking.
  made->statusEdges = {-1};
  made->statusTexts = {text ? text : ""};
  Object* o = addObject(std::move(made));
  resized(*p);
  return handleOf(o);
}

bool HeadlessWindowSystem::setStatusParts(Window statusBar, const int* rightEdges, int count) {
  Object* s = asKind(find(statusBar), ObjectKind::StatusBar);
  if (!s || !rightEdges || count < 1) return false;
  s->statusEdges.assign(rightEdges, rightEdges + count);
  // Texts of remaining parts survive. Going from one part to three keeps text 0 and adds two empty
  // ones; going back drops the last two.
  s->statusTexts.resize(count);
  return true;
}

bool HeadlessWindowSystem::setStatusText(Window statusBar, int part, const char* text) {
  Object* s = asKind(find(statusBar), ObjectKind::StatusBar);
  if (!s || part < 0 || part >= int(s->statusTexts.size())) return false;
  s->statusTexts[part] = text ? text : "";
  return true;
}

int HeadlessWindowSystem::getStatusText(Window statusBar, int part, char* buf, int size) {
  Object* s = asKind(find(statusBar), ObjectKind::StatusBar);
  // An unknown bar or part still goes through copyText, so a usable buffer ends up holding an
  // empty string rather than old contents.
  if (!s || part < 0 || part >= int(s->statusTexts.size())) return headless::copyText("", buf, size);
  return headless::copyText(s->statusTexts[part], buf, size);
}

}  // namespace platform
