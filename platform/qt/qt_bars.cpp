// The toolbar and the status bar: children of a window's client area, placed
// by the shared layout rules and placed again when the client area changes size.
#include <QFrame>
#include <QLabel>

#include "platform/control_layout.h"
#include "platform/qt/qt_images.h"
#include "platform/qt/qt_objects.h"
#include "platform/qt/qt_text_fit.h"
#include "platform/qt/qt_toolbar_widgets.h"
#include "platform/qt/qt_window_widgets.h"
#include "platform/qt/qt_windowsystem.h"

namespace platform {
namespace {

QWidget* clientArea(QtObject* o) {
  if (!o || !o->widget) return nullptr;
  return o->kind == QtKind::TopLevel ? static_cast<QtTopLevel*>(o)->client : o->widget.data();
}

void placeToolbar(QtToolbar& bar, int clientWidth) {
  const ToolbarLayout layout = layoutToolbar(bar.create, clientWidth);
  const Rect& b = layout.bounds;
  bar.widget->setGeometry(b.left, b.top, b.right - b.left, b.bottom - b.top);
  for (size_t i = 0; i < bar.buttonWidgets.size(); ++i) {
    if (!bar.buttonWidgets[i]) continue;
    const Rect& r = layout.buttons[i];
    // The layout gives client area coordinates, but a button's geometry counts from the bar, its
    // parent widget. With the bar at top 2 and a button at top 5, the button goes to 3.
    bar.buttonWidgets[i]->setGeometry(r.left - b.left, r.top - b.top, r.right - r.left, r.bottom - r.top);
  }
}

void placeStatusBar(QtStatusBar& bar, int clientWidth, int clientHeight) {
  const Rect b = statusBarBounds(clientWidth, clientHeight);
  const int width = b.right - b.left;
  bar.widget->setGeometry(b.left, b.top, width, b.bottom - b.top);
  int left = 0;
  for (size_t i = 0; i < bar.labels.size(); ++i) {
    const int edge = bar.parts.rightEdges[i];
    // A negative edge, or one past the bar, means the bar's right end. At width 300, edges 100,
    // 200 and -1 give labels from 0 to 100, 100 to 200 and 200 to 300. An edge left of the one
    // before it gives a label of width 0.
    const int right = edge < 0 || edge > width ? width : edge;
    bar.labels[i]->setGeometry(left, 0, std::max(0, right - left), b.bottom - b.top);
    fitLabelText(bar.labels[i]);
    left = right;
  }
}

QLabel* statusLabel(QWidget* parent) {
  auto* label = new QLabel(parent);
  label->setFrameShape(QFrame::Panel);
  label->setFrameShadow(QFrame::Sunken);
  label->setIndent(2);
  return label;
}

}  // namespace

Window QtWindowSystem::createToolbar(const ToolbarCreate& create) {
  QWidget* area = clientArea(find(create.parent));
  if (!area || create.buttonCount < 0 || (create.buttonCount > 0 && !create.buttons)) return nullptr;
  auto object = std::make_unique<QtToolbar>();
  QtToolbar& bar = *object;
  bar.parent = create.parent;
  bar.controlId = create.controlId;
  bar.create = create;
  bar.buttons.assign(create.buttons, create.buttons + create.buttonCount);
  // The copied record still points at the caller's array, which need not outlive this call. It is
  // turned to the bar's own copy, since placeToolbar reads the record again at each resize.
  bar.create.buttons = bar.buttons.data();
  // Added before the widgets are made, because the buttons need the handle. The reference stays
  // good, as only ownership of the object moves.
  Window h = add(std::move(object));

  auto* frame = new QFrame(area);
  frame->setFrameShape(QFrame::NoFrame);
  frame->setAutoFillBackground(true);
  frame->setBackgroundRole(QPalette::Button);
  bar.widget = frame;
  for (const ToolbarButton& record : bar.buttons) {
    if (record.style & TOOLSTYLE_SEPARATOR) {
      // A separator keeps an empty slot, so that an index means the same in buttons, buttonWidgets
      // and the layout's rectangles.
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
  placeToolbar(bar, area->width());
  frame->show();
  return h;
}

// Hands out the live records. A change to a record's state reaches the screen only through
// toolbarButtonChanged.
std::vector<ToolbarButton>* QtWindowSystem::toolbarButtons(Window toolbar) {
  auto* bar = dynamic_cast<QtToolbar*>(find(toolbar));
  return bar ? &bar->buttons : nullptr;
}

// The handle must be a live toolbar and the index that of a real button: a separator has no widget
// to update.
void QtWindowSystem::toolbarButtonChanged(Window toolbar, int index) {
  auto& bar = static_cast<QtToolbar&>(*find(toolbar));
  const uint8_t state = bar.buttons[index].state;
  bar.buttonWidgets[index]->setChecked(state & TOOLBUTTON_CHECKED);
  bar.buttonWidgets[index]->setEnabled(state & TOOLBUTTON_ENABLED);
}

QToolButton* QtWindowSystem::toolbarButton(Window toolbar, int command) {
  auto* bar = dynamic_cast<QtToolbar*>(find(toolbar));
  const int index = bar ? findToolbarButton(bar->buttons, command) : -1;
  return index < 0 ? nullptr : bar->buttonWidgets[index];
}

Window QtWindowSystem::createStatusBar(Window parent, int controlId, const char* text) {
  QWidget* area = clientArea(find(parent));
  if (!area) return nullptr;
  auto object = std::make_unique<QtStatusBar>();
  QtStatusBar& bar = *object;
  bar.parent = parent;
  bar.controlId = controlId;
  // Starts with a single part whose edge of -1 makes it fill the whole bar.
  bar.parts = {{-1}, {text ? text : ""}};
  Window h = add(std::move(object));
  auto* frame = new QFrame(area);
  frame->setFrameShape(QFrame::StyledPanel);
  frame->setAutoFillBackground(true);
  bar.widget = frame;
  QLabel* label = statusLabel(frame);
  label->setText(QString::fromUtf8(bar.parts.texts[0].c_str()));
  bar.labels = {label};
  placeStatusBar(bar, area->width(), area->height());
  frame->show();
  return h;
}

StatusBarParts* QtWindowSystem::statusBarParts(Window statusBar) {
  auto* bar = dynamic_cast<QtStatusBar*>(find(statusBar));
  return bar ? &bar->parts : nullptr;
}

// One label a part, each showing its text, placed anew.
void QtWindowSystem::statusPartsChanged(Window statusBar) {
  auto& bar = static_cast<QtStatusBar&>(*find(statusBar));
  const size_t count = bar.parts.texts.size();
  while (bar.labels.size() > count) {
    // Deleting a label also takes it out of its parent frame, so the frame will not delete it
    // again.
    delete bar.labels.back();
    bar.labels.pop_back();
  }
  while (bar.labels.size() < count) {
    QLabel* label = statusLabel(bar.widget);
    // Qt leaves a child hidden when it is added to a parent already on screen. The label made in
    // createStatusBar needs no such call, as it appears with its frame.
    label->show();
    bar.labels.push_back(label);
  }
  // The texts are in place before placing fits each label's font to its text.
  for (size_t i = 0; i < count; ++i) bar.labels[i]->setText(QString::fromUtf8(bar.parts.texts[i].c_str()));
  QWidget* area = bar.widget->parentWidget();
  placeStatusBar(bar, area->width(), area->height());
}

// The part edges are unchanged here, so the label keeps its place and only its font is fitted
// again. The part must be a valid index.
void QtWindowSystem::statusTextChanged(Window statusBar, int part) {
  auto& bar = static_cast<QtStatusBar&>(*find(statusBar));
  bar.labels[part]->setText(QString::fromUtf8(bar.parts.texts[part].c_str()));
  fitLabelText(bar.labels[part]);
}

// The bars follow the client area's size, as the layout rules place them for it.
void QtWindowSystem::clientResized(Window w) {
  QWidget* area = clientArea(find(w));
  if (!area) return;
  for (auto& [h, o] : objects_) {
    // A bar is listed in objects_ before its widget is made, so one without a widget is passed
    // over.
    if (o->parent != w || !o->widget) continue;
    if (o->kind == QtKind::Toolbar) placeToolbar(static_cast<QtToolbar&>(*o), area->width());
    if (o->kind == QtKind::StatusBar) placeStatusBar(static_cast<QtStatusBar&>(*o), area->width(), area->height());
  }
  clientExposed(w);
}

}  // namespace platform
