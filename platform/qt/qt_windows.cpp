// Top-level windows: classes, creation and destruction, state, geometry,
// texts, activation, capture and the routing of events to handlers.
#include <QCheckBox>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>
#include <algorithm>

#include "platform/qt/qt_images.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_objects.h"
#include "platform/qt/qt_window_widgets.h"
#include "platform/qt/qt_windowsystem.h"
#include "platform/text_copy.h"

namespace platform {
namespace {

QByteArray utf8(const char* text) { return QByteArray(text ? text : ""); }

// Right and bottom are exclusive, unlike QRect::right(), which is left + width − 1. A QRect at
// 10,20 of size 100 × 50 gives {10, 20, 110, 70}.
Rect screenRect(const QRect& r) { return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()}; }

}  // namespace

// A bitmap is made for one of this backend's window contexts and may be
// selected into several memory contexts at once.
QtWindowSystem::QtWindowSystem()
    : CommonWindowSystem({.bitmapNeedsKnownContext = true, .exclusiveSelection = false}) {}

// Every widget goes with the backend, also those still waiting to be deleted,
// so that nothing queued for them can call back into it afterwards.
QtWindowSystem::~QtWindowSystem() {
  std::vector<QPointer<QWidget>> owned = std::move(dying_);
  // Adopted widgets belong to someone else and are not deleted.
  for (auto& [h, o] : objects_)
    if (o->kind != QtKind::Adopted) owned.push_back(o->widget);
  // The records go before the widgets, so an event raised while a widget is being deleted finds no
  // handle and reaches no handler.
  objects_.clear();
  // A parent takes its children along, which clears their pointers here.
  for (QPointer<QWidget>& w : owned) delete w.data();
}

QtObject* QtWindowSystem::find(Window w) const {
  auto it = objects_.find(w);
  return it == objects_.end() ? nullptr : it->second.get();
}

// Takes ownership and writes the new handle into the object, so that record and map key agree.
Window QtWindowSystem::add(std::unique_ptr<QtObject> object) {
  Window h = newHandle();
  object->handle = h;
  objects_[h] = std::move(object);
  return h;
}

// Starts at w itself and climbs the parent links, not the owner links. A dialog counts as a top
// level, so its controls' commands stop there.
QtObject* QtWindowSystem::topLevelOf(Window w) const {
  for (QtObject* o = find(w); o; o = find(o->parent))
    if (o->kind == QtKind::TopLevel || o->kind == QtKind::Dialog) return o;
  return nullptr;
}

Window QtWindowSystem::createWindow(const WindowCreate& create) {
  const WindowClass* cls = findWindowClass(create.className);
  if (!cls) return nullptr;
  const WindowClass& wc = *cls;
  auto object = std::make_unique<QtTopLevel>();
  // This reference outlives the move into add below: only the unique_ptr moves, the object stays
  // where it is.
  QtTopLevel& top = *object;
  // deliver reads the handler through this pointer as long as the window lives, so the class
  // record must stay in place.
  top.windowClass = cls;
  // An unknown owner is dropped and the window is created unowned.
  top.owner = find(create.owner) ? create.owner : nullptr;
  // Registered before any widget exists, because the frame, the client and the menu actions all
  // keep the handle.
  Window h = add(std::move(object));

  auto* frame = new TopLevelWidget(*this, h);
  top.frame = frame;
  top.widget = frame;
  // An owned window is of the dialog type: the window manager is told that it
  // belongs to its owner only for that type, and then keeps it above.
  QtObject* owner = find(top.owner);
  // An owner whose widget is gone no longer shapes the flags, but top.owner still ties this
  // window's destruction to it.
  if (owner && !owner->widget) owner = nullptr;
  // CustomizeWindowHint switches off Qt's default decorations, so the window gets those added
  // below.
  Qt::WindowFlags flags = (owner ? Qt::Dialog : Qt::Window) | Qt::CustomizeWindowHint;
  if (create.style & WINDOW_CAPTION) flags |= Qt::WindowTitleHint;
  if (create.style & WINDOW_SYSMENU) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
  if (!(create.style & (WINDOW_CAPTION | WINDOW_BORDER))) flags |= Qt::FramelessWindowHint;
  if (owner && (create.style & WINDOW_SIZEABLE)) flags |= Qt::WindowMinMaxButtonsHint;
  frame->setWindowFlags(flags);
  frame->setWindowTitle(QString::fromUtf8(utf8(create.title)));
  if (const IconResource* icon = findIcon(wc.module, wc.iconName)) {
    QImage image = paletteImage(icon->width, icon->height, icon->colours, icon->pixels);
    if (!image.isNull()) frame->setWindowIcon(QIcon(QPixmap::fromImage(image)));
  }
  if (const MenuTemplate* menu = findMenu(wc.module, wc.menuName)) top.menuBar = buildMenuBar(*this, top, *menu);
  // The added top byte makes the colour opaque as a QRgb: 0x00C0C0C0 becomes 0xFFC0C0C0.
  top.client = new ClientWidget(*this, h, 0xFF000000u | wc.background, frame);
  frame->setParts(top.menuBar, top.client);
  frame->move(create.x, create.y);
  // A fixed size makes the minimum and maximum sizes equal, which is how moveWindow later
  // recognises such a window.
  if (create.style & WINDOW_SIZEABLE)
    frame->resize(create.width, create.height);
  else
    frame->setFixedSize(create.width, create.height);
  frame->arrange();
  if (owner) {
    // Both native windows must exist before windowHandle() can return them.
    frame->winId();
    owner->widget->window()->winId();
    frame->windowHandle()->setTransientParent(owner->widget->window()->windowHandle());
  }
  if (cursor_) applyCursor();

  // Create goes out last, when the menu bar, client and geometry are in place for the handler to
  // use.
  WindowEvent e{EventKind::Create};
  deliver(h, e);
  // The handler may have destroyed the window during Create; the caller then gets null instead of
  // a dead handle.
  return find(h) ? h : nullptr;
}

// Gives a foreign widget a handle without owning it. The same widget adopted twice keeps its first
// handle, and deliver has no handler for it and returns 0.
Window QtWindowSystem::adoptWidget(QWidget* widget) {
  if (!widget) return nullptr;
  if (Window known = windowOf(widget)) return known;
  auto object = std::make_unique<QtObject>(QtKind::Adopted);
  object->widget = widget;
  return add(std::move(object));
}

bool QtWindowSystem::destroyWindow(Window w) {
  if (!find(w)) return false;
  destroyTree(w);
  return true;
}

// Owned windows go first, then w is told, then its children; the widgets are
// deleted once control is back in the event loop, since the request may come
// from inside one of their own event handlers.
void QtWindowSystem::destroyTree(Window w) {
  // Handles are collected first and destroyed afterwards, since each destruction erases from
  // objects_ and would upset a running loop. A handler may also destroy others on the list, hence
  // the find before each call.
  std::vector<Window> owned, children;
  for (auto& [h, o] : objects_)
    if (o->owner == w) owned.push_back(h);
  for (Window h : owned)
    if (find(h)) destroyTree(h);
  // Looked up only now, because a handler of an owned window may already have destroyed w.
  QtObject* o = find(w);
  if (!o) return;
  if (o->kind == QtKind::TopLevel || o->kind == QtKind::Dialog) {
    // w and its children are still registered here, so the handler can read their state one last
    // time.
    WindowEvent e{EventKind::Destroy};
    deliver(w, e);
  }
  // Collected after the Destroy event, so that children the handler added or removed are counted
  // rightly.
  for (auto& [h, c] : objects_)
    if (c->parent == w) children.push_back(h);
  for (Window h : children)
    if (find(h)) destroyTree(h);
  o = find(w);
  if (!o) return;
  // A modal dialog's nested loop must be told to stop, since its dialog will not come back.
  if (auto* d = dynamic_cast<QtDialog*>(o); d && d->loop) d->loop->quit();
  if (capture_ == w) releaseCapture();
  if (active_ == w) active_ = nullptr;
  // Copied because erasing the record below frees o.
  QPointer<QWidget> widget = o->widget;
  const bool own = o->kind != QtKind::Adopted;
  objects_.erase(w);
  if (widget && own) {
    // Hidden at once, as deleteLater leaves the widget alive until the event loop runs.
    widget->hide();
    widget->deleteLater();
    // Widgets deleted since the last call have null pointers and are dropped here, so the list
    // does not grow. The rest are kept for the destructor.
    dying_.erase(std::remove_if(dying_.begin(), dying_.end(), [](const QPointer<QWidget>& p) { return p.isNull(); }),
                 dying_.end());
    dying_.push_back(widget);
  }
}

bool QtWindowSystem::showWindow(Window w, bool show) {
  QtObject* o = find(w);
  if (!o || !o->widget) return false;
  o->widget->setVisible(show);
  return true;
}

// Qt calls a widget visible only if its ancestors are too, so a child of a hidden window gives
// false.
bool QtWindowSystem::isWindowVisible(Window w) {
  QtObject* o = find(w);
  return o && o->widget && o->widget->isVisible();
}

bool QtWindowSystem::enableWindow(Window w, bool enable) {
  QtObject* o = find(w);
  if (!o || !o->widget) return false;
  o->widget->setEnabled(enable);
  return true;
}

// A disabled ancestor makes this false as well, even if w itself was not disabled.
bool QtWindowSystem::isWindowEnabled(Window w) {
  QtObject* o = find(w);
  return o && o->widget && o->widget->isEnabled();
}

// Screen coordinates in both cases: a window's include the window manager's frame, a child's are
// its own area mapped to the screen.
bool QtWindowSystem::getWindowRect(Window w, Rect& r) {
  QtObject* o = find(w);
  if (!o || !o->widget) return false;
  QWidget* widget = o->widget;
  if (widget->isWindow())
    r = screenRect(widget->frameGeometry());
  else
    r = screenRect(QRect(widget->mapToGlobal(QPoint(0, 0)), widget->size()));
  return true;
}

bool QtWindowSystem::moveWindow(Window w, int x, int y, int width, int height) {
  QtObject* o = find(w);
  if (!o || !o->widget) return false;
  QWidget* widget = o->widget;
  // A child's position is relative to its parent widget, a window's to the screen.
  if (!widget->isWindow()) {
    widget->setGeometry(x, y, width, height);
    return true;
  }
  widget->move(x, y);
  // resize cannot leave the minimum and maximum: a window fixed at 300 × 200 would stay so when
  // asked for 400 × 200. The fixed size itself has to change.
  if (widget->minimumSize() == widget->maximumSize())
    widget->setFixedSize(width, height);
  else
    widget->resize(width, height);
  // Qt holds back a hidden widget's resize event until it is shown, so the menu bar and client are
  // laid out here at once.
  if (o->kind == QtKind::TopLevel) static_cast<QtTopLevel*>(o)->frame->arrange();
  return true;
}

// The origin is 0,0. For a top-level window the area is the client widget alone, without the menu
// bar.
bool QtWindowSystem::getClientRect(Window w, Rect& r) {
  QtObject* o = find(w);
  if (!o || !o->widget) return false;
  QWidget* area = o->kind == QtKind::TopLevel ? static_cast<QtTopLevel*>(o)->client : o->widget.data();
  r = {0, 0, area->width(), area->height()};
  return true;
}

// Which text is meant depends on the kind: a title, a status bar's part 0, or a control's label or
// contents. Toolbars and adopted widgets have none and give false.
bool QtWindowSystem::setWindowText(Window w, const char* text) {
  QtObject* o = find(w);
  if (!o || !o->widget) return false;
  const QString t = QString::fromUtf8(utf8(text));
  switch (o->kind) {
    case QtKind::TopLevel:
    case QtKind::Dialog:
      o->widget->setWindowTitle(t);
      return true;
    case QtKind::StatusBar:
      return setStatusText(w, 0, text);
    case QtKind::Control:
      // QAbstractButton covers push buttons, check boxes and radio buttons alike. getWindowText
      // tries the same types in the same order, so a new control type belongs in both.
      if (auto* b = qobject_cast<QAbstractButton*>(o->widget)) b->setText(t);
      else if (auto* g = qobject_cast<QGroupBox*>(o->widget)) g->setTitle(t);
      else if (auto* l = qobject_cast<QLabel*>(o->widget)) l->setText(t);
      else if (auto* e = qobject_cast<QLineEdit*>(o->widget)) e->setText(t);
      else return false;
      return true;
    default:
      return false;
  }
}

// An unknown handle or a kind without text still reaches copyText, with an empty string.
int QtWindowSystem::getWindowText(Window w, char* buf, int size) {
  QtObject* o = find(w);
  QString t;
  if (o && o->widget) {
    switch (o->kind) {
      case QtKind::TopLevel:
      case QtKind::Dialog:
        t = o->widget->windowTitle();
        break;
      case QtKind::StatusBar:
        return getStatusText(w, 0, buf, size);
      case QtKind::Control:
        if (auto* b = qobject_cast<QAbstractButton*>(o->widget)) t = b->text();
        else if (auto* g = qobject_cast<QGroupBox*>(o->widget)) t = g->title();
        else if (auto* l = qobject_cast<QLabel*>(o->widget)) t = l->text();
        else if (auto* e = qobject_cast<QLineEdit*>(o->widget)) t = e->text();
        break;
      default:
        break;
    }
  }
  const QByteArray text = t.toUtf8();
  return copyText(std::string_view(text.constData(), size_t(text.size())), buf, size);
}

void QtWindowSystem::setCapture(Window w) {
  QtObject* o = find(w);
  if (!o) return;
  // Comes before the assignment, because releaseCapture clears capture_.
  releaseCapture();
  capture_ = w;
  QWidget* area = o->kind == QtKind::TopLevel ? static_cast<QtTopLevel*>(o)->client : o->widget.data();
  // Only a visible widget can grab the mouse. For a hidden one capture_ is set all the same, and
  // mouseEvent routes by it.
  if (area && area->isVisible()) area->grabMouse();
}

// Releases whichever widget of the application holds the mouse, then forgets the captured handle.
void QtWindowSystem::releaseCapture() {
  if (QWidget* grabber = QWidget::mouseGrabber()) grabber->releaseMouse();
  capture_ = nullptr;
}

void QtWindowSystem::setForegroundWindow(Window w) {
  QtObject* o = find(w);
  if (!o || !o->widget) return;
  if (o->kind == QtKind::TopLevel) activationChanged(w, true);
  o->widget->window()->activateWindow();
}

// Activation is tracked here as well as by Qt, so that the switch is
// delivered at once when asked for and Qt's own, later notice of the same
// switch adds nothing.
void QtWindowSystem::activationChanged(Window w, bool active) {
  QtObject* o = find(w);
  if (!o || o->kind != QtKind::TopLevel) return;
  if (active) {
    // Switching from A to B sets active_ to B, tells A it is off and B it is on. Qt's later
    // notices then change nothing: A is no longer active_, and B already is.
    if (active_ == w) return;
    Window previous = active_;
    // Set before anything is delivered, so a handler that asks for the same window again returns
    // at the check above.
    active_ = w;
    // The previous window may be null or destroyed by now and is then not told.
    if (find(previous)) {
      WindowEvent off{EventKind::Activate};
      deliver(previous, off);
    }
    WindowEvent on{EventKind::Activate};
    on.activating = true;
    deliver(w, on);
  } else if (active_ == w) {
    active_ = nullptr;
    WindowEvent off{EventKind::Activate};
    deliver(w, off);
  }
}

void QtWindowSystem::closeRequested(Window w) {
  WindowEvent e{EventKind::Close};
  // A handler that answers Close with 0 lets the window go; any other value keeps it open.
  if (find(w) && deliver(w, e) == 0) destroyWindow(w);
}

// Calls the handler directly and returns its answer. The event goes by reference, so a handler can
// leave results in it, as for a TooltipRequest. Unknown handles, dialogs without a proc and all
// other kinds give 0.
long QtWindowSystem::deliver(Window w, WindowEvent& e) {
  QtObject* o = find(w);
  if (!o) return 0;
  if (o->kind == QtKind::TopLevel) return static_cast<QtTopLevel*>(o)->windowClass->handler->handle(w, e);
  if (o->kind == QtKind::Dialog) {
    auto* d = static_cast<QtDialog*>(o);
    return d->proc ? d->proc->handle(w, e) : 0;
  }
  return 0;
}

// The command goes to the nearest top-level window or dialog at or above from, not to from itself
// when that is a control or toolbar. Without one it is dropped.
void QtWindowSystem::sendCommand(Window from, int command, int notifyCode, Window control) {
  QtObject* target = topLevelOf(from);
  if (!target) return;
  WindowEvent e{EventKind::Command};
  e.command = command;
  e.notifyCode = notifyCode;
  e.control = control;
  deliver(target->handle, e);
}

void QtWindowSystem::mouseEvent(Window w, EventKind kind, int globalX, int globalY, unsigned keys) {
  // A live capture takes every mouse event, whichever window reported it; a stale one is ignored.
  Window target = find(capture_) ? capture_ : w;
  QtObject* o = find(target);
  if (!o || !o->widget) return;
  QWidget* area = o->kind == QtKind::TopLevel ? static_cast<QtTopLevel*>(o)->client : o->widget.data();
  // Coordinates are relative to the receiving area and may lie outside it under capture: with the
  // area's corner at 100,100, the screen point 90,130 arrives as −10,30.
  const QPoint p = area->mapFromGlobal(QPoint(globalX, globalY));
  WindowEvent e{kind};
  e.x = p.x();
  e.y = p.y();
  e.keys = keys;
  deliver(target, e);
}

// The primary screen's full size, or 0 × 0 when Qt has no screen.
Size QtWindowSystem::screenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (!screen) return {0, 0};
  return {screen->geometry().width(), screen->geometry().height()};
}

// Fills the whole table with zeros, then marks the held modifiers and mouse buttons. Other keys
// read as up even while pressed.
bool QtWindowSystem::getKeyboardState(uint8_t keys[256]) {
  if (!keys) return false;
  std::fill(keys, keys + 256, uint8_t{0});
  const Qt::KeyboardModifiers mods = QGuiApplication::keyboardModifiers();
  const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
  if (mods & Qt::ShiftModifier) keys[KEY_SHIFT] = KEY_DOWN;
  if (mods & Qt::ControlModifier) keys[KEY_CONTROL] = KEY_DOWN;
  if (mods & Qt::AltModifier) keys[KEY_ALT] = KEY_DOWN;
  if (buttons & Qt::LeftButton) keys[KEY_LEFT_BUTTON] = KEY_DOWN;
  if (buttons & Qt::RightButton) keys[KEY_RIGHT_BUTTON] = KEY_DOWN;
  return true;
}

// Null for an unknown handle and also for a widget already deleted, since the record's QPointer
// clears itself.
QWidget* QtWindowSystem::widget(Window w) {
  QtObject* o = find(w);
  return o ? o->widget.data() : nullptr;
}

QWidget* QtWindowSystem::clientWidget(Window w) {
  QtObject* o = find(w);
  return o && o->kind == QtKind::TopLevel ? static_cast<QtTopLevel*>(o)->client : nullptr;
}

// Points at the client widget's own image, not a copy, so later drawing shows through it. It must
// not be used once the window is destroyed.
const QImage* QtWindowSystem::clientImage(Window w) {
  QtObject* o = find(w);
  return o && o->kind == QtKind::TopLevel ? &static_cast<QtTopLevel*>(o)->client->image() : nullptr;
}

// Compares with each record's outermost widget, so a widget nested inside one, such as a window's
// client area, is not found by this search.
Window QtWindowSystem::windowOf(const QWidget* widget) {
  if (!widget) return nullptr;
  for (auto& [h, o] : objects_)
    if (o->widget == widget) return h;
  return nullptr;
}

}  // namespace platform
