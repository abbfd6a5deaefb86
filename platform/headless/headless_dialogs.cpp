// Dialogs of the headless backend: made from templates, run modally from the
// dialog script, and used by the simulated user control by control.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/headless/headless.h"
#include "platform/headless/headless_objects.h"

namespace platform {

using headless::Object;
using headless::ObjectKind;

namespace {

constexpr uint32_t DIALOG_FACE = 0xC0C0C0;

double clampToLimits(const headless::SpinnerState& s, double v) {
  // Clamping comes before rounding, and std::round takes halves away from zero. For an integer
  // spinner limited to 0 and 10, 3.5 becomes 4 and 12 becomes 10.
  v = std::min(std::max(v, s.minimum), s.maximum);
  return s.integer ? std::round(v) : v;
}

Rect dialogInsets(unsigned style) {
  if (style & DIALOG_CHILD) return {0, 0, 0, 0};
  // A caption brings a border with it even without the modal frame style, and its height is added
  // to the top inset only. Child dialogs have no frame, so their client area equals their outer
  // rectangle.
  int border = (style & (DIALOG_CAPTION | DIALOG_MODALFRAME)) ? HEADLESS_BORDER : 0;
  int caption = (style & DIALOG_CAPTION) ? HEADLESS_CAPTION_HEIGHT : 0;
  return {border, border + caption, border, border};
}

}  // namespace

DialogBaseUnits HeadlessWindowSystem::dialogBaseUnits(const char* font, int pointSize) {
  // Sizes of zero or less count as 8 points, for which the height comes out as exactly
  // HEADLESS_HEIGHT_PER_8_POINTS. The font name has no influence on the units.
  int points = pointSize > 0 ? pointSize : 8;
  return baseUnitsFromLetters(points * HEADLESS_LETTERS_WIDTH_PER_POINT,
                              mulDivRound(points, HEADLESS_HEIGHT_PER_8_POINTS, 8));
}

// Builds the dialog and its controls, then lets the handler initialize it before it is shown. The
// result is null both for a simulated creation failure and when the handler destroys the dialog
// during InitDialog.
Object* HeadlessWindowSystem::makeDialog(ModuleHandle module, const DialogTemplate& dialog, Object* parent,
                                         WindowHandler* proc, bool modal) {
  if (failing(HeadlessFailure::CreateWindow)) return nullptr;
  auto made = std::make_unique<Object>();
  made->kind = ObjectKind::Dialog;
  made->handler = proc;
  made->text = dialog.caption ? dialog.caption : "";
  made->style = dialog.style;
  made->modal = modal;
  made->background = DIALOG_FACE;
  made->units = dialogBaseUnits(dialog.font, dialog.pointSize);
  made->insets = dialogInsets(dialog.style);
  int originX = 0, originY = 0;
  // Only a child dialog hangs off its parent, with a frame in the parent's client pixels.
  // Otherwise the window becomes the owner, and the template position is shifted by the owner's
  // client origin to give screen pixels.
  if ((dialog.style & DIALOG_CHILD) && parent) {
    made->parent = parent;
  } else {
    made->owner = parent;
    if (parent) {
      Rect client = clientOnScreen(*parent);
      originX = client.left;
      originY = client.top;
    }
  }
  PixelBox box = dialogUnitsToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy, made->units);
  const Rect& in = made->insets;
  // The template size describes the client area, so the insets are added around it. A box 200
  // pixels wide with insets of 4 on each side gives a frame 208 wide.
  made->frame = {originX + box.x, originY + box.y, originX + box.x + in.left + box.width + in.right,
                 originY + box.y + in.top + box.height + in.bottom};
  // The dialog joins the object list before its controls are made, since they store its pointer as
  // their parent and resized follows that pointer to place them.
  Object* d = addObject(std::move(made));
  resized(*d);

  Object* previous = nullptr;
  for (int i = 0; dialog.controls && i < dialog.controlCount; ++i) {
    const DialogControl& c = dialog.controls[i];
    auto item = std::make_unique<Object>();
    item->kind = ObjectKind::Control;
    item->parent = d;
    item->id = c.id;
    item->control = c.kind;
    item->text = c.text ? c.text : "";
    item->style = c.style;
    item->enabled = !(c.style & CONTROL_DISABLED);
    item->visible = true;
    item->background = DIALOG_FACE;
    item->box = dialogUnitsToPixels(c.x, c.y, c.cx, c.cy, d->units);
    item->frame = {item->box.x, item->box.y, item->box.x + item->box.width, item->box.y + item->box.height};
    // A spinner is tied only to the control directly before it in the template, and only if that
    // is a custom edit. Reordering the template's controls can therefore break the pairing.
    if (c.kind == ControlKind::Spinner && previous && previous->control == ControlKind::CustomEdit)
      item->spinner.buddy = previous;
    previous = addObject(std::move(item));
    resized(*previous);
  }

  // The handle is taken before the event because the handler may destroy the dialog. After that d
  // must not be read until find has confirmed the handle.
  Window w = handleOf(d);
  WindowEvent e{EventKind::InitDialog};
  deliver(d, e);
  if (!find(w)) return nullptr;
  // If the handler ended the dialog while it was being initialized, it stays hidden but is still
  // returned, so that dialogBox can read its result.
  if (!d->ended) {
    d->visible = true;
    markAll(*d);
  }
  return d;
}

Window HeadlessWindowSystem::createDialog(ModuleHandle module, const DialogTemplate& dialog, Window parent,
                                          WindowHandler* proc) {
  Object* d = makeDialog(module, dialog, find(parent), proc, false);
  return d ? handleOf(d) : nullptr;
}

intptr_t HeadlessWindowSystem::dialogBox(ModuleHandle module, const DialogTemplate& dialog, Window owner,
                                         WindowHandler* proc) {
  std::vector<ScriptStep> steps;
  // The script is taken off the queue before the dialog is made. A dialog opened from within
  // InitDialog thus gets the next script, and a failed creation still uses up its own.
  if (!dialogScripts_.empty()) {
    steps = std::move(dialogScripts_.front());
    dialogScripts_.pop_front();
  }
  Object* o = find(owner);
  bool ownerWasEnabled = o && o->enabled;
  if (o) o->enabled = false;
  // The owner is looked up again because a handler may have destroyed it. It is enabled only if it
  // was enabled before, so a nested dialog does not release an owner that an outer one disabled.
  auto restoreOwner = [&] {
    if (Object* again = find(owner); again && ownerWasEnabled) again->enabled = true;
  };

  Object* d = makeDialog(module, dialog, o, proc, true);
  if (!d) {
    restoreOwner();
    return -1;
  }
  Window w = handleOf(d);
  // Checked before each step, since any step may make the handler end the dialog or destroy it.
  // The remaining steps are then dropped.
  auto open = [&] {
    Object* x = find(w);
    return x && !x->ended;
  };
  for (const ScriptStep& step : steps) {
    if (!open()) break;
    runStep(d, step);
  }
  // When the script runs out with the dialog still open, Escape gives the handler a chance to
  // cancel in its own way. If it does not respond by ending the dialog, the next line ends it with
  // COMMAND_CANCEL.
  if (open()) pressEscape(w);
  if (open()) endDialog(w, COMMAND_CANCEL);

  Object* done = find(w);
  // The result lives in the dialog's record, so it is read before destroyWindow. A dialog that its
  // handler already destroyed yields -1, as does a failed creation.
  intptr_t result = done ? done->result : -1;
  // The owner is enabled again before the dialog goes, so the dialog's Destroy handler already
  // finds it usable.
  restoreOwner();
  destroyWindow(w);
  return result;
}

void HeadlessWindowSystem::runStep(Object* dialog, const ScriptStep& step) {
  Window w = handleOf(dialog);
  switch (step.kind) {
    case ScriptStep::SetText:
      setDialogControlText(w, step.id, step.text);
      break;
    case ScriptStep::Check:
    case ScriptStep::Uncheck: {
      Object* c = control(w, step.id);
      bool want = step.kind == ScriptStep::Check;
      // Going through a click lets the handler hear the change as it would from a user. A box
      // already in the wanted state is left alone, so checking a checked box sends no command.
      if (c && c->control == ControlKind::AutoCheckBox && c->checked != want) clickDialogControl(w, step.id);
      break;
    }
    case ScriptStep::Click:
      clickDialogControl(w, step.id);
      break;
    case ScriptStep::PressEnter:
      pressEnter(w);
      break;
    case ScriptStep::PressEscape:
      pressEscape(w);
      break;
    case ScriptStep::CloseBox:
      requestClose(w);
      break;
  }
}

bool HeadlessWindowSystem::endDialog(Window dialog, intptr_t result) {
  Object* d = find(dialog);
  if (!d || d->kind != ObjectKind::Dialog) return false;
  // Ending only sets flags and the result; the record stays until destroyWindow. For a modal
  // dialog dialogBox makes that call, while a modeless one is just hidden here. Ending twice keeps
  // the later result.
  d->ended = true;
  d->result = result;
  if (!d->modal) d->visible = false;
  return true;
}

Object* HeadlessWindowSystem::control(Window dialog, int id) const {
  Object* d = find(dialog);
  if (!d || d->kind != ObjectKind::Dialog) return nullptr;
  // Only direct children count, so controls inside a child dialog are not found through the outer
  // one. With duplicate ids the first in the object list wins.
  for (const auto& o : objects_)
    if (o->parent == d && o->kind == ObjectKind::Control && o->id == id) return o.get();
  return nullptr;
}

Window HeadlessWindowSystem::getDialogItem(Window dialog, int id) {
  Object* c = control(dialog, id);
  return c ? handleOf(c) : nullptr;
}

bool HeadlessWindowSystem::checkDialogButton(Window dialog, int id, bool checked) {
  Object* c = control(dialog, id);
  if (!c || c->control != ControlKind::AutoCheckBox) return false;
  // Sets the state without sending a command, unlike clickDialogControl, so a handler can call it
  // without hearing back from itself.
  c->checked = checked;
  return true;
}

bool HeadlessWindowSystem::isDialogButtonChecked(Window dialog, int id) {
  Object* c = control(dialog, id);
  return c && c->control == ControlKind::AutoCheckBox && c->checked;
}

PixelBox HeadlessWindowSystem::controlBox(Window dialog, int id) {
  Object* c = control(dialog, id);
  return c ? c->box : PixelBox{-1, -1, -1, -1};
}

// Writes the value into the buddy's text directly, without a notification. With %g a fractional
// value shows six significant digits, so 0.1234567 reads 0.123457 while the stored value keeps its
// precision.
void HeadlessWindowSystem::showSpinnerValue(Object& spinner) {
  if (!spinner.spinner.buddy) return;
  char text[64];
  if (spinner.spinner.integer)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(spinner.spinner.value));
  else
    std::snprintf(text, sizeof text, "%g", spinner.spinner.value);
  spinner.spinner.buddy->text = text;
}

namespace {

Object* asSpinner(Object* o) { return o && o->control == ControlKind::Spinner && o->kind == ObjectKind::Control ? o : nullptr; }

}  // namespace

bool HeadlessWindowSystem::setupSpinner(Window spinner, double minimum, double maximum, double value, double scale,
                                        bool integer) {
  Object* s = asSpinner(find(spinner));
  if (!s) return false;
  s->spinner.minimum = minimum;
  s->spinner.maximum = maximum;
  s->spinner.scale = scale;
  s->spinner.integer = integer;
  // clampToLimits reads the limits and the integer flag, so they have to be stored before the
  // value is.
  s->spinner.value = clampToLimits(s->spinner, value);
  showSpinnerValue(*s);
  return true;
}

bool HeadlessWindowSystem::setSpinnerValue(Window spinner, double value) {
  Object* s = asSpinner(find(spinner));
  if (!s) return false;
  s->spinner.value = clampToLimits(s->spinner, value);
  showSpinnerValue(*s);
  return true;
}

double HeadlessWindowSystem::spinnerValue(Window spinner) {
  Object* s = asSpinner(find(spinner));
  return s ? s->spinner.value : 0;
}

void HeadlessWindowSystem::clickDialogControl(Window dialog, int id) {
  Object* c = control(dialog, id);
  if (!c || !c->enabled || !c->parent->enabled) return;
  // Focus and the check mark change before the command goes out, so the handler sees the new
  // state. It may destroy the dialog, which is why nothing here touches the control afterwards.
  c->parent->focus = c;
  switch (c->control) {
    case ControlKind::AutoCheckBox:
      c->checked = !c->checked;
      [[fallthrough]];
    case ControlKind::PushButton:
    case ControlKind::DefaultPushButton:
      sendCommand(c->parent, id, NOTIFY_CLICKED, c);
      break;
    default:
      break;
  }
}

void HeadlessWindowSystem::setDialogControlText(Window dialog, int id, const std::string& text) {
  Object* c = control(dialog, id);
  if (!c || !c->enabled || !c->parent->enabled) return;
  if (c->control != ControlKind::EditBox && c->control != ControlKind::CustomEdit) return;
  c->text = text;
  c->parent->focus = c;
  // A plain edit box reports each change at once. A custom edit only holds the text until Enter
  // commits it through commitCustomEdit.
  if (c->control == ControlKind::EditBox) sendCommand(c->parent, id, NOTIFY_EDIT_CHANGED, c);
}

void HeadlessWindowSystem::typeIntoDialogControl(Window dialog, int id, const std::string& text) {
  setDialogControlText(dialog, id, text);
  // The control is looked up again because the change notification may have destroyed it. The
  // focus test prevents a commit when the text was refused and the focus is elsewhere.
  Object* c = control(dialog, id);
  if (c && c->control == ControlKind::CustomEdit && c->parent->focus == c) commitCustomEdit(c->parent, c);
}

void HeadlessWindowSystem::commitCustomEdit(Object* dialog, Object* edit) {
  Window editWindow = handleOf(edit);
  Object* spinner = nullptr;
  for (const auto& o : objects_)
    if (o->parent == dialog && o->kind == ObjectKind::Control && o->spinner.buddy == edit) spinner = o.get();
  if (spinner) {
    const char* start = edit->text.c_str();
    char* end = nullptr;
    double typed = std::strtod(start, &end);
    // The whole text must be a number, apart from blanks and tabs after it: "12 " is accepted,
    // "12x" and an empty text are not. This is settled before showSpinnerValue replaces the text
    // that start and end point into.
    bool number = end != start && std::all_of(static_cast<const char*>(end), start + edit->text.size(),
                                             [](char ch) { return ch == ' ' || ch == '\t'; });
    if (number) spinner->spinner.value = clampToLimits(spinner->spinner, typed);
    // Runs for rejected input too, which puts the last valid value back into the edit. An accepted
    // number is shown as clamped, so 99 with a maximum of 50 reads 50.
    showSpinnerValue(*spinner);
    if (number) sendCommand(dialog, spinner->id, NOTIFY_SPINNER_CHANGED, spinner);
  }
  // The spinner's handler may have destroyed the dialog and this edit with it, so the edit's
  // handle is checked before the Enter notification.
  if (find(editWindow)) sendCommand(dialog, edit->id, NOTIFY_EDIT_ENTER, edit);
}

void HeadlessWindowSystem::pressEnter(Window dialog) {
  Object* d = find(dialog);
  if (!d || d->kind != ObjectKind::Dialog || !d->enabled) return;
  // Enter in a custom edit commits its value and goes no further, so the default button is not
  // pressed.
  if (d->focus && d->focus->control == ControlKind::CustomEdit) {
    commitCustomEdit(d, d->focus);
    return;
  }
  for (const auto& o : objects_) {
    if (o->parent != d || o->kind != ObjectKind::Control || o->control != ControlKind::DefaultPushButton) continue;
    // A disabled default button swallows the key without falling back to COMMAND_OK. The return
    // below also keeps the loop from going on over a list the handler may have changed.
    if (o->enabled) sendCommand(d, o->id, NOTIFY_CLICKED, o.get());
    return;
  }
  sendCommand(d, COMMAND_OK, NOTIFY_CLICKED, control(dialog, COMMAND_OK));
}

void HeadlessWindowSystem::pressEscape(Window dialog) {
  Object* d = find(dialog);
  if (!d || d->kind != ObjectKind::Dialog || !d->enabled) return;
  // The command is sent even if the dialog has no such control, in which case the control passed
  // is null. The dialog closes only if its handler acts on it.
  sendCommand(d, COMMAND_CANCEL, NOTIFY_CLICKED, control(dialog, COMMAND_CANCEL));
}

}  // namespace platform
