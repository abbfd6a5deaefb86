/*
 * Builds the Create tab's buttons and hosts the edited object's rollups in a plain widget handed
 * to the window system. The constructor sets up both tabs and then makes the panel, which needs
 * the rollup area to exist. A button only emits its class; placing the object is left to the
 * receiver of the signal. When the scene changes, dropPanel comes first, then makePanel, and
 * editSelection may run only while a panel exists.
 */
#include "studio/command_panel_widget.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace studio {
namespace {

// Wide enough for the plug-ins' rollups, which are about 170 pixels wide.
constexpr int PANEL_WIDTH = 200;

}  // namespace

CommandPanelWidget::CommandPanelWidget(Session& session, platform::QtWindowSystem& windows, QWidget* parent)
    : QTabWidget(parent), session_(session), windows_(windows) {
  auto* create = new QWidget;
  auto* createLayout = new QVBoxLayout(create);
  auto* warps = new QGroupBox(tr("Space Warps"), create);
  auto* warpLayout = new QVBoxLayout(warps);
  for (const scene::PluginManager::ModuleInfo& module : session.plugins().modules()) {
    for (ClassDesc* desc : module.classes) {
      // Only public world-space modifier classes get a button. The click handler keeps the class
      // pointer itself, so the descriptor must outlive the button.
      if (desc->SuperClassID() != SUPERCLASS_WSM_OBJECT || !desc->IsPublic()) continue;
      auto* button = new QPushButton(QString::fromUtf8(desc->ClassName()), warps);
      button->setCheckable(true);
      button->setToolTip(tr("Place a new %1 by dragging in the viewport").arg(button->text()));
      connect(button, &QPushButton::clicked, this, [this, desc] { emit createRequested(desc); });
      warpLayout->addWidget(button);
      createButtons_.push_back(button);
    }
  }
  if (createButtons_.empty()) warpLayout->addWidget(new QLabel(tr("No plug-in offers a space warp."), warps));
  createLayout->addWidget(warps);
  createLayout->addStretch();
  addTab(create, tr("Create"));

  scroll_ = new QScrollArea;
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  modify_ = new QWidget;
  auto* modifyLayout = new QVBoxLayout(modify_);
  modifyLayout->setContentsMargins(0, 0, 0, 0);
  // The tab is as tall as what it holds, so the scroll area reaches it all.
  modifyLayout->setSizeConstraint(QLayout::SetFixedSize);
  area_ = new QWidget;
  area_->setFixedWidth(PANEL_WIDTH);
  modifyLayout->addWidget(area_);
  scroll_->setWidget(modify_);
  addTab(scroll_, tr("Modify"));
  // The horizontal scroll bar is off, so the tab must be wider than the area (230 against 200
  // pixels), or the rollups' right edge could not be reached.
  setFixedWidth(PANEL_WIDTH + 30);
  makePanel();
}

// The child widgets are still alive here, since the base class deletes them later, so dropPanel
// can still measure the area.
CommandPanelWidget::~CommandPanelWidget() { dropPanel(); }

QPushButton* CommandPanelWidget::createButton(const QString& className) const {
  for (QPushButton* b : createButtons_) {
    if (b->text() == className) return b;
  }
  return nullptr;
}

void CommandPanelWidget::setNodePanel(QWidget* panel) {
  panel->setFixedWidth(PANEL_WIDTH);
  // The layout takes the panel as a child of the tab. A second call stacks another panel above the
  // first instead of replacing it.
  static_cast<QVBoxLayout*>(modify_->layout())->insertWidget(0, panel);
}

void CommandPanelWidget::dropPanel() {
  panel_.reset();
  fitArea();
}

void CommandPanelWidget::makePanel() {
  // The new panel is built before the assignment destroys an old one, so without dropPanel first
  // two panels would briefly share the area.
  panel_ = std::make_unique<scene::CommandPanel>(session_.core(), windows_.adoptWidget(area_));
}

void CommandPanelWidget::editSelection() {
  // setChecked emits no clicked signal, so clearing the buttons asks for no new object.
  for (QPushButton* b : createButtons_) b->setChecked(false);
  scene::Node* node = session_.selected();
  panel_->editObject(node ? node->GetObjectRef() : nullptr);
  // Closed rollups' widgets go once control is back in the event loop.
  QTimer::singleShot(0, this, &CommandPanelWidget::fitArea);
  fitArea();
  if (node) setCurrentIndex(modifyTab());
}

// The area grows to hold every rollup, so the scroll area can reach them all.
void CommandPanelWidget::fitArea() {
  int bottom = 0;
  for (QWidget* child : area_->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    // isHidden is true only for widgets hidden themselves, so rollups count even while another tab
    // is in front. A child at y 40 with height 100 has bottom 139, hence the added 1.
    if (!child->isHidden()) bottom = std::max(bottom, child->geometry().bottom() + 1);
  }
  area_->setFixedHeight(std::max(bottom, 1));
}

}  // namespace studio
