// Dialogs from templates: the font and its base units, the controls at their
// converted positions, modal runs, and the custom edit + spinner pair.
#include <QCheckBox>
#include <QEventLoop>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/dialog_units.h"
#include "platform/qt/qt_dialog_widgets.h"
#include "platform/qt/qt_objects.h"
#include "platform/qt/qt_text_fit.h"
#include "platform/qt/qt_window_widgets.h"
#include "platform/qt/qt_windowsystem.h"

namespace platform {
namespace {

// The template's font where it is installed; otherwise the sans-serif face
// every system here has, at the template's size.
QFont dialogFont(const char* name, int pointSize) {
  QFont font(QString::fromUtf8(name ? name : ""));
  font.setStyleHint(QFont::SansSerif);
  // QFontInfo tells which font is really used. A family other than the one asked for means that it
  // is not installed.
  if (QFontInfo(font).family().compare(font.family(), Qt::CaseInsensitive) != 0) font.setFamily("DejaVu Sans");
  font.setPointSize(pointSize > 0 ? pointSize : 8);
  return font;
}

QWidget* areaOf(QtObject* o) {
  if (!o || !o->widget) return nullptr;
  return o->kind == QtKind::TopLevel ? static_cast<QtTopLevel*>(o)->client : o->widget.data();
}

// The integer form rounds to the nearest whole number. The other form shows up to six significant
// digits without trailing zeros, so 2.50 reads 2.5.
QString spinnerText(const QtControl& spinner) {
  char text[64];
  if (spinner.integer)
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::lround(spinner.value)));
  else
    std::snprintf(text, sizeof text, "%g", spinner.value);
  return QString::fromLatin1(text);
}

double clampTo(const QtControl& spinner, double v) {
  // Rounding comes before the limits. With whole numbers from 0 to 10, 2.5 becomes 3, 10.6 becomes
  // 11 and then 10, and -3 becomes 0.
  if (spinner.integer) v = std::round(v);
  return v < spinner.minimum ? spinner.minimum : v > spinner.maximum ? spinner.maximum : v;
}

// A number, possibly with spaces around it; false for anything else.
bool parseNumber(const QString& text, double& value) {
  const QByteArray bytes = text.trimmed().toUtf8();
  if (bytes.isEmpty()) return false;
  char* end = nullptr;
  value = std::strtod(bytes.constData(), &end);
  // The whole text must be used up, so "12abc" fails, and "1e999" fails because it overflows to
  // infinity. The value is written even on failure, so callers must look at the result first.
  return end && *end == '\0' && std::isfinite(value);
}

}  // namespace

DialogBaseUnits QtWindowSystem::dialogBaseUnits(const char* font, int pointSize) {
  const QFontMetrics metrics(dialogFont(font, pointSize));
  // Measured with the same font the dialog's widgets get, so that converted positions and sizes
  // fit the text drawn in them.
  const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  return baseUnitsFromLetters(letters, metrics.height());
}

// Builds a dialog in four steps: the record, its widget, the controls in template order, then the
// InitDialog event, by which time the handler can reach every control. A modal dialog is made as a
// popup even when its style says child, and is left hidden for dialogBox to show. Returns null on
// a bad template, on a child without a usable parent, or when the handler destroyed the dialog.
Window QtWindowSystem::makeDialog(ModuleHandle module, const DialogTemplate& dialog, Window parent,
                                  WindowHandler* proc, bool modal) {
  const bool child = (dialog.style & DIALOG_CHILD) && !modal;
  QWidget* parentArea = areaOf(find(parent));
  if (child && !parentArea) return nullptr;
  if (dialog.controlCount > 0 && !dialog.controls) return nullptr;

  auto object = std::make_unique<QtDialog>();
  QtDialog& d = *object;
  d.proc = proc;
  (child ? d.parent : d.owner) = find(parent) ? parent : nullptr;
  const DialogBaseUnits units = dialogBaseUnits(dialog.font, dialog.pointSize);
  Window h = add(std::move(object));

  QWidget* widget;
  if (child) {
    widget = new ChildDialog(*this, h, parentArea);
    widget->setAutoFillBackground(true);
  } else {
    auto* popup = new PopupDialog(*this, h);
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint;
    // With this hint Qt adds no title bar parts by itself, so the title and close button appear
    // only where the template's style asks for them.
    if (dialog.style & DIALOG_CAPTION) flags |= Qt::WindowTitleHint;
    if (dialog.style & DIALOG_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    popup->setWindowFlags(flags);
    popup->setWindowTitle(QString::fromUtf8(dialog.caption ? dialog.caption : ""));
    widget = popup;
  }
  d.widget = widget;
  const QFont font = dialogFont(dialog.font, dialog.pointSize);
  widget->setFont(font);

  const PixelBox box = dialogUnitsToPixels(dialog.x, dialog.y, dialog.cx, dialog.cy, units);
  if (child) {
    widget->setGeometry(box.x, box.y, box.width, box.height);
  } else {
    QPoint origin(0, 0);
    // A popup's position counts from the top left of its owner's client area: with that area at
    // 200, 150 on screen, a box at 10, 20 goes to 210, 170. Without an owner it counts from the
    // screen's origin.
    if (QWidget* ownerArea = areaOf(find(d.owner))) origin = ownerArea->mapToGlobal(QPoint(0, 0));
    widget->move(origin + QPoint(box.x, box.y));
    // The controls keep their places; a dialog only grows to the right for its title.
    widget->setFixedSize(std::max(box.width, widthForTitle(widget, widget->windowTitle())), box.height);
    if (QtObject* owner = find(d.owner); owner && owner->widget) {
      // windowHandle() is null until the native window exists, and winId() forces it into being,
      // so both calls must come before the link is made.
      widget->winId();
      owner->widget->window()->winId();
      widget->windowHandle()->setTransientParent(owner->widget->window()->windowHandle());
    }
  }

  Window previous = nullptr;
  for (int i = 0; i < dialog.controlCount; ++i) {
    const DialogControl& c = dialog.controls[i];
    auto control = std::make_unique<QtControl>();
    QtControl& ctl = *control;
    ctl.controlKind = c.kind;
    ctl.controlId = c.id;
    ctl.parent = h;
    Window ch = add(std::move(control));
    const QString text = QString::fromUtf8(c.text ? c.text : "");
    QWidget* cw = nullptr;
    switch (c.kind) {
      case ControlKind::PushButton:
      case ControlKind::DefaultPushButton: {
        auto* b = new QPushButton(text, widget);
        // Inside a QDialog, buttons are auto-default unless told otherwise, and the focused one
        // would take over as the default button.
        b->setAutoDefault(false);
        b->setDefault(c.kind == ControlKind::DefaultPushButton);
        if (c.kind == ControlKind::DefaultPushButton) d.defaultId = c.id;
        QObject::connect(b, &QPushButton::clicked, b, [this, h, ch, id = c.id] { sendCommand(h, id, NOTIFY_CLICKED, ch); });
        cw = b;
        break;
      }
      case ControlKind::GroupBox: {
        auto* g = new QGroupBox(text, widget);
        // The box is a sibling of the controls it surrounds and may lie above them, so it lets
        // clicks through.
        g->setAttribute(Qt::WA_TransparentForMouseEvents);
        cw = g;
        break;
      }
      case ControlKind::StaticText: {
        auto* l = new QLabel(text, widget);
        // Without this, text that looks like markup would be rendered as rich text.
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        l->setWordWrap(true);
        cw = l;
        break;
      }
      case ControlKind::AutoCheckBox: {
        auto* b = new QCheckBox(text, widget);
        if (c.style & CONTROL_TEXT_LEFT) b->setLayoutDirection(Qt::RightToLeft);
        QObject::connect(b, &QCheckBox::clicked, b, [this, h, ch, id = c.id] { sendCommand(h, id, NOTIFY_CLICKED, ch); });
        cw = b;
        break;
      }
      case ControlKind::EditBox: {
        auto* e = new QLineEdit(text, widget);
        e->setFrame(c.style & CONTROL_BORDER);
        // textEdited fires for the user's typing but not for setText, so texts set by the program
        // send no change command.
        QObject::connect(e, &QLineEdit::textEdited, e, [this, ch] { editChanged(ch); });
        cw = e;
        break;
      }
      case ControlKind::CustomEdit: {
        auto* e = new CustomEdit(*this, ch, widget);
        e->setText(text);
        cw = e;
        break;
      }
      case ControlKind::Spinner: {
        cw = new SpinnerWidget(*this, ch, widget);
        // A spinner pairs with the control just before it in the template, and only when that is a
        // custom edit. The link is stored both ways: the edit finds the spinner on Enter, the
        // spinner finds the edit to show its value.
        if (auto* buddy = dynamic_cast<QtControl*>(find(previous)); buddy && buddy->controlKind == ControlKind::CustomEdit) {
          static_cast<QtControl*>(find(ch))->partner = previous;
          buddy->partner = ch;
        }
        break;
      }
    }
    const PixelBox at = dialogUnitsToPixels(c.x, c.y, c.cx, c.cy, units);
    cw->setGeometry(at.x, at.y, at.width, at.height);
    cw->setEnabled(!(c.style & CONTROL_DISABLED));
    // A control without the tab stop style can still be focused by a click but is left out of the
    // Tab order.
    if (c.kind != ControlKind::GroupBox && c.kind != ControlKind::StaticText && c.kind != ControlKind::Spinner)
      cw->setFocusPolicy((c.style & CONTROL_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    find(ch)->widget = cw;
    static_cast<QtDialog*>(find(h))->controls.push_back(ch);
    previous = ch;
  }

  WindowEvent init{EventKind::InitDialog};
  deliver(h, init);
  // The handler may have destroyed the dialog, and its widget with it, so nothing made above is
  // used before this lookup.
  auto* made = dynamic_cast<QtDialog*>(find(h));
  if (!made) return nullptr;
  if (!modal && !made->ended) widget->show();
  return h;
}

Window QtWindowSystem::createDialog(ModuleHandle module, const DialogTemplate& dialog, Window parent,
                                    WindowHandler* proc) {
  return makeDialog(module, dialog, parent, proc, false);
}

// The owner is disabled while the dialog runs, as the platform's modal
// dialogs do; Qt's own modality is not used, so every other window stays
// usable.
intptr_t QtWindowSystem::dialogBox(ModuleHandle module, const DialogTemplate& dialog, Window owner,
                                   WindowHandler* proc) {
  Window h = makeDialog(module, dialog, owner, proc, true);
  if (!h) return -1;
  // An owner that was already disabled, perhaps by another dialog, stays so afterwards: only what
  // was changed here is undone.
  const bool disableOwner = find(owner) && isWindowEnabled(owner);
  if (disableOwner) enableWindow(owner, false);
  auto* d = static_cast<QtDialog*>(find(h));
  // The handler may have ended the dialog during InitDialog. It then is not shown and no loop
  // runs, but its result still counts.
  if (!d->ended) {
    QEventLoop loop;
    d->loop = &loop;
    modalStack_.push_back(h);
    d->widget->show();
    d->widget->activateWindow();
    loop.exec();
    modalStack_.erase(std::find(modalStack_.begin(), modalStack_.end(), h));
    // The dialog may have been destroyed while the loop ran, so it is looked up again; if it is
    // gone, the result is -1.
    d = dynamic_cast<QtDialog*>(find(h));
    if (d) d->loop = nullptr;
  }
  const intptr_t result = d ? d->result : -1;
  if (disableOwner) enableWindow(owner, true);
  if (d) destroyTree(h);
  if (QtObject* o = find(owner); o && o->widget) o->widget->window()->activateWindow();
  return result;
}

// For a running modal dialog this only stops the loop, and dialogBox then reads the result and
// destroys the dialog. A modeless one is hidden and lives on until it is destroyed.
bool QtWindowSystem::endDialog(Window dialog, intptr_t result) {
  auto* d = dynamic_cast<QtDialog*>(find(dialog));
  if (!d) return false;
  d->ended = true;
  d->result = result;
  if (d->loop)
    d->loop->quit();
  else if (d->widget)
    d->widget->hide();
  return true;
}

bool QtWindowSystem::dialogEnded(Window dialog) const {
  auto* d = dynamic_cast<QtDialog*>(find(dialog));
  // A dialog that no longer exists counts as ended.
  return !d || d->ended;
}

Window QtWindowSystem::getDialogItem(Window dialog, int id) {
  auto* d = dynamic_cast<QtDialog*>(find(dialog));
  if (!d) return nullptr;
  // Controls are kept in template order, so of several with the same id the first is returned.
  for (Window c : d->controls)
    if (QtObject* o = find(c); o && o->controlId == id) return c;
  return nullptr;
}

bool QtWindowSystem::checkDialogButton(Window dialog, int id, bool checked) {
  QtObject* o = find(getDialogItem(dialog, id));
  auto* box = o ? qobject_cast<QCheckBox*>(o->widget) : nullptr;
  if (!box) return false;
  // setChecked does not emit clicked, so a change made here sends no command.
  box->setChecked(checked);
  return true;
}

bool QtWindowSystem::isDialogButtonChecked(Window dialog, int id) {
  QtObject* o = find(getDialogItem(dialog, id));
  auto* box = o ? qobject_cast<QCheckBox*>(o->widget) : nullptr;
  return box && box->isChecked();
}

void QtWindowSystem::dialogEnter(Window dialog) {
  auto* d = dynamic_cast<QtDialog*>(find(dialog));
  if (!d) return;
  // The command goes out even when no control has the default id; the control handle is then null.
  sendCommand(dialog, d->defaultId, NOTIFY_CLICKED, getDialogItem(dialog, d->defaultId));
}

void QtWindowSystem::editChanged(Window edit) {
  QtObject* o = find(edit);
  if (o) sendCommand(edit, o->controlId, NOTIFY_EDIT_CHANGED, edit);
}

// A number typed into a spinner's buddy becomes the spinner's value, within
// its limits; anything else puts the value's text back.
void QtWindowSystem::editEntered(Window edit) {
  auto* e = dynamic_cast<QtControl*>(find(edit));
  if (!e) return;
  if (auto* spinner = dynamic_cast<QtControl*>(find(e->partner))) {
    auto* line = qobject_cast<QLineEdit*>(e->widget);
    double typed = 0;
    const bool number = line && parseNumber(line->text(), typed);
    // With limits 0 and 10, typing 12 stores 10, shows 10 and sends the spinner's change command.
    // Typing abc stores nothing, shows the old value again and sends no such command.
    if (number) spinner->value = clampTo(*spinner, typed);
    if (line) line->setText(spinnerText(*spinner));
    if (number) sendCommand(spinner->handle, spinner->controlId, NOTIFY_SPINNER_CHANGED, spinner->handle);
  }
  // The handler of the spinner's command may have destroyed the edit, so it is looked up again.
  if ((e = dynamic_cast<QtControl*>(find(edit)))) sendCommand(edit, e->controlId, NOTIFY_EDIT_ENTER, edit);
}

void QtWindowSystem::spinnerStepped(Window spinner, int direction) {
  auto* s = dynamic_cast<QtControl*>(find(spinner));
  if (!s) return;
  // One step moves by the scale: from 5 with scale 0.5, direction -1 gives 4.5. At a limit the
  // value stays put, yet the change command is still sent.
  setSpinnerValue(spinner, s->value + direction * s->scale);
  sendCommand(spinner, s->controlId, NOTIFY_SPINNER_CHANGED, spinner);
}

void QtWindowSystem::spinnerReleased(Window spinner) {
  QtObject* s = find(spinner);
  if (s) sendCommand(spinner, s->controlId, NOTIFY_SPINNER_RELEASED, spinner);
}

bool QtWindowSystem::setupSpinner(Window spinner, double minimum, double maximum, double value, double scale,
                                  bool integer) {
  auto* s = dynamic_cast<QtControl*>(find(spinner));
  if (!s || s->controlKind != ControlKind::Spinner) return false;
  // Limits given the wrong way round are accepted: 10 and 0 become 0 to 10.
  s->minimum = std::min(minimum, maximum);
  s->maximum = std::max(minimum, maximum);
  s->scale = scale;
  s->integer = integer;
  // Comes last because the value is rounded and limited by the fields set above.
  return setSpinnerValue(spinner, value);
}

bool QtWindowSystem::setSpinnerValue(Window spinner, double value) {
  auto* s = dynamic_cast<QtControl*>(find(spinner));
  if (!s || s->controlKind != ControlKind::Spinner) return false;
  s->value = clampTo(*s, value);
  // A spinner without a paired edit still keeps its value; there is just no text to update. No
  // command is sent from here, unlike from spinnerStepped.
  if (QtObject* buddy = find(s->partner))
    if (auto* line = qobject_cast<QLineEdit*>(buddy->widget)) line->setText(spinnerText(*s));
  return true;
}

double QtWindowSystem::spinnerValue(Window spinner) {
  auto* s = dynamic_cast<QtControl*>(find(spinner));
  // 0 also stands for a handle that is not a spinner, so it can't be told from a real value of 0.
  return s && s->controlKind == ControlKind::Spinner ? s->value : 0;
}

}  // namespace platform
