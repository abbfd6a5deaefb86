// The toolbar and the status bar: children of a window's client area, placed
// by the shared layout rules and placed again when the client area changes size.
#include <QFrame>
#include <QLabel>

#include "platform/control_layout.h"
#include "platform/qt/qt_images.h"
#include "platform/qt/qt_objects.h"
#include "platform/qt/qt_toolbar_widgets.h"
#include "platform/qt/qt_window_widgets.h"
#include "platform/qt/qt_windowsystem.h"

namespace platform {
namespace {

// Bars on a top-level window go inside its client widget; an object of another kind serves as the
// parent through its own widget. The result is null when the handle found nothing or the object
// has no widget, and both create functions take that as a refusal.
QWidget* clientArea(QtObject* o) {
  if (!o || !o->widget) return nullptr;
  return o->kind == QtKind::TopLevel ? static_cast<QtTopLevel*>(o)->client : o->widget.data();
}

// The layout is computed afresh from the stored create record at each call, so only the width has
// to be passed in. It gives bounds and buttons in client coordinates, but the buttons are children
// of the bar's frame, so the bar's origin is taken off. With the bar at left 2, top 1, a button
// from (10, 3) to (34, 25) is placed at (8, 2) with size 24 by 22.
void placeToolbar(QtToolbar& bar, int clientWidth) {
  const ToolbarLayout layout = layoutToolbar(bar.create, clientWidth);
  const Rect& b = layout.bounds;
  bar.widget->setGeometry(b.left, b.top, b.right - b.left, b.bottom - b.top);
  for (size_t i = 0; i < bar.buttonWidgets.size(); ++i) {
    // A separator has no widget but keeps its slot, so index i means the same button here, in
    // bar.buttons and in layout.buttons.
    if (!bar.buttonWidgets[i]) continue;
    const Rect& r = layout.buttons[i];
    bar.buttonWidgets[i]->setGeometry(r.left - b.left, r.top - b.top, r.right - r.left, r.bottom - r.top);
  }
}

// Labels and right edges are read by the same index, so there must be an edge for each label. Each
// part starts where the one before it ended.
void placeStatusBar(QtStatusBar& bar, int clientWidth, int clientHeight) {
  const Rect b = statusBarBounds(clientWidth, clientHeight);
  const int width = b.right - b.left;
  bar.widget->setGeometry(b.left, b.top, width, b.bottom - b.top);
  int left = 0;
  for (size_t i = 0; i < bar.labels.size(); ++i) {
    const int edge = bar.rightEdges[i];
    // A negative edge, or one past the bar, means the bar's right end. In a bar 300 wide, edges
    // 100, 200 and -1 give parts 0 to 100, 100 to 200 and 200 to 300.
    const int right = edge < 0 || edge > width ? width : edge;
    // An edge to the left of the previous one would give a negative width; that part gets width 0
    // instead.
    bar.labels[i]->setGeometry(left, 0, std::max(0, right - left), b.bottom - b.top);
    left = right;
  }
}

// Finds the record and its widget together. Command 0 and separators never match, and with
// duplicate commands the first one wins. The widget pointer is written only on success, so callers
// start it at null.
ToolbarButton* findButton(QtToolbar* bar, int command, ToolButton** widget) {
  if (!bar || command == 0) return nullptr;
  for (size_t i = 0; i < bar->buttons.size(); ++i)
    if (bar->buttons[i].command == command && !(bar->buttons[i].style & TOOLSTYLE_SEPARATOR)) {
      *widget = bar->buttonWidgets[i];
      return &bar->buttons[i];
    }
  return nullptr;
}

}  // namespace

Window QtWindowSystem::createToolbar(const ToolbarCreate& create) {
  QWidget* area = clientArea(find(create.parent));
  // Bad arguments are refused before an object is registered, so a failed call leaves nothing to
  // undo.
  if (!area || create.buttonCount < 0 || (create.buttonCount > 0 && !create.buttons)) return nullptr;
  auto object = std::make_unique<QtToolbar>();
  QtToolbar& bar = *object;
  bar.parent = create.parent;
  bar.controlId = create.controlId;
  bar.create = create;
  // The copied create record still points at the caller's array. The buttons are copied and the
  // pointer is moved to the copy, because placeToolbar reads the record again at later resizes.
  // Adding to bar.buttons after this could move its storage and leave that pointer behind.
  bar.buttons.assign(create.buttons, create.buttons + create.buttonCount);
  bar.create.buttons = bar.buttons.data();
  // Registration comes before the widgets because each ToolButton needs the handle. The reference
  // stays good: moving the unique_ptr moves ownership, not the object.
  Window h = add(std::move(object));

  auto* frame = new QFrame(area);
  frame->setFrameShape(QFrame::NoFrame);
  frame->setAutoFillBackground(true);
  frame->setBackgroundRole(QPalette::Button);
  bar.widget = frame;
  for (const ToolbarButton& record : bar.buttons) {
    if (record.style & TOOLSTYLE_SEPARATOR) {
      // Holds the separator's place so that the widget list stays as long as the button list.
      bar.buttonWidgets.push_back(nullptr);
      continue;
    }
    auto* button = new ToolButton(*this, h, record.command, frame);
    if (create.bitmap) {
      QImage image = stripImage(*create.bitmap, record.image, create.imageWidth, create.imageHeight);
      if (!image.isNull()) button->setIcon(QIcon(QPixmap::fromImage(image)));
    }
    button->setIconSize(QSize(create.imageWidth, create.imageHeight));
    button->setChecked(record.state & TOOLBUTTON_CHECKED);
    button->setEnabled(record.state & TOOLBUTTON_ENABLED);
    bar.buttonWidgets.push_back(button);
  }
  // Must follow the loop, since it places only the widgets already in the list.
  placeToolbar(bar, area->width());
  // A child added to a parent that is already visible stays hidden until it is shown itself.
  frame->show();
  return h;
}

// Changes the record and the widget together, because the queries below answer from the record
// alone. False means that no such button was found.
bool QtWindowSystem::checkToolbarButton(Window toolbar, int command, bool checked) {
  ToolButton* widget = nullptr;
  ToolbarButton* b = findButton(dynamic_cast<QtToolbar*>(find(toolbar)), command, &widget);
  if (!b) return false;
  b->state = checked ? b->state | TOOLBUTTON_CHECKED : b->state & ~TOOLBUTTON_CHECKED;
  widget->setChecked(checked);
  return true;
}

bool QtWindowSystem::enableToolbarButton(Window toolbar, int command, bool enabled) {
  ToolButton* widget = nullptr;
  ToolbarButton* b = findButton(dynamic_cast<QtToolbar*>(find(toolbar)), command, &widget);
  if (!b) return false;
  b->state = enabled ? b->state | TOOLBUTTON_ENABLED : b->state & ~TOOLBUTTON_ENABLED;
  widget->setEnabled(enabled);
  return true;
}

// An unknown toolbar or command gives false, the same answer as for an unchecked button.
bool QtWindowSystem::isToolbarButtonChecked(Window toolbar, int command) {
  ToolButton* widget = nullptr;
  ToolbarButton* b = findButton(dynamic_cast<QtToolbar*>(find(toolbar)), command, &widget);
  return b && (b->state & TOOLBUTTON_CHECKED);
}

bool QtWindowSystem::isToolbarButtonEnabled(Window toolbar, int command) {
  ToolButton* widget = nullptr;
  ToolbarButton* b = findButton(dynamic_cast<QtToolbar*>(find(toolbar)), command, &widget);
  return b && (b->state & TOOLBUTTON_ENABLED);
}

QToolButton* QtWindowSystem::toolbarButton(Window toolbar, int command) {
  ToolButton* widget = nullptr;
  return findButton(dynamic_cast<QtToolbar*>(find(toolbar)), command, &widget) ? widget : nullptr;
}

Window QtWindowSystem::createStatusBar(Window parent, int controlId, const char* text) {
  QWidget* area = clientArea(find(parent));
  if (!area) return nullptr;
  auto object = std::make_unique<QtStatusBar>();
  QtStatusBar& bar = *object;
  bar.parent = parent;
  bar.controlId = controlId;
  bar.texts = {text ? text : ""};
  Window h = add(std::move(object));
  auto* frame = new QFrame(area);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAutoFillBackground(true);
  bar.widget = frame;
  auto* label = new QLabel(QString::fromUtf8(bar.texts[0].c_str()), frame);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setIndent(2);
  bar.labels = {label};
  placeStatusBar(bar, area->width(), area->height());
  frame->show();
  return h;
}

// Parts that remain keep their text and new ones start empty. A count of zero is refused, so the
// bar cannot lose its last part here.
bool QtWindowSystem::setStatusParts(Window statusBar, const int* rightEdges, int count) {
  auto* bar = dynamic_cast<QtStatusBar*>(find(statusBar));
  if (!bar || count <= 0 || !rightEdges) return false;
  bar->rightEdges.assign(rightEdges, rightEdges + count);
  bar->texts.resize(static_cast<size_t>(count));
  // Deleting a QLabel also takes it out of its parent frame, so dropping the pointer is all that
  // is left to do.
  while (bar->labels.size() > static_cast<size_t>(count)) {
    delete bar->labels.back();
    bar->labels.pop_back();
  }
  while (bar->labels.size() < static_cast<size_t>(count)) {
    auto* label = new QLabel(bar->widget);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setIndent(2);
    // The frame is already on show by now, so a label added late needs its own call.
    label->show();
    bar->labels.push_back(label);
  }
  for (size_t i = 0; i < bar->labels.size(); ++i) bar->labels[i]->setText(QString::fromUtf8(bar->texts[i].c_str()));
  QWidget* area = bar->widget->parentWidget();
  placeStatusBar(*bar, area->width(), area->height());
  return true;
}

// Texts and labels are kept at the same length, so one range check covers both.
bool QtWindowSystem::setStatusText(Window statusBar, int part, const char* text) {
  auto* bar = dynamic_cast<QtStatusBar*>(find(statusBar));
  if (!bar || part < 0 || static_cast<size_t>(part) >= bar->texts.size()) return false;
  bar->texts[part] = text ? text : "";
  bar->labels[part]->setText(QString::fromUtf8(bar->texts[part].c_str()));
  return true;
}

// A usable buffer ends up as a terminated string even when the bar or part is unknown. The result
// counts bytes without the terminator: "Ready" into a buffer of 4 gives "Rea" and 3.
int QtWindowSystem::getStatusText(Window statusBar, int part, char* buf, int size) {
  if (!buf || size <= 0) return 0;
  buf[0] = '\0';
  auto* bar = dynamic_cast<QtStatusBar*>(find(statusBar));
  if (!bar || part < 0 || static_cast<size_t>(part) >= bar->texts.size()) return 0;
  const std::string& t = bar->texts[part];
  const size_t n = std::min(t.size(), static_cast<size_t>(size - 1));
  t.copy(buf, n);
  buf[n] = '\0';
  return static_cast<int>(n);
}

// The bars follow the client area's size, as the layout rules place them for it.
void QtWindowSystem::clientResized(Window w) {
  QWidget* area = clientArea(find(w));
  if (!area) return;
  for (auto& [h, o] : objects_) {
    // Only direct children of this window are placed. An object may be registered before its
    // widget exists, hence the second test.
    if (o->parent != w || !o->widget) continue;
    if (o->kind == QtKind::Toolbar) placeToolbar(static_cast<QtToolbar&>(*o), area->width());
    if (o->kind == QtKind::StatusBar) placeStatusBar(static_cast<QtStatusBar&>(*o), area->width(), area->height());
  }
  // Marks the whole client area, so the window gets a Paint for its new size.
  clientExposed(w);
}

}  // namespace platform
