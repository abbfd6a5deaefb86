/*
 * Adds one checkable menu action for each row of a table that pairs a label and key with a getter
 * and setter of scene::Viewport. The getter is read once, for the initial check mark; from then on
 * state flows from the action to the viewport.
 */
#include "studio/shading_actions.h"

#include <QAction>
#include <QMenu>

#include "studio/viewport_widget.h"

namespace studio {

void addShadingActions(QMenu& menu, ViewportWidget& viewport) {
  struct Mode {
    const char* text;
    Qt::Key key;
    bool (scene::Viewport::*get)() const;
    void (scene::Viewport::*set)(bool);
  };
  const Mode modes[] = {{"Shaded", Qt::Key_F3, &scene::Viewport::shaded, &scene::Viewport::setShaded},
                        {"Wireframe on Shaded", Qt::Key_F4, &scene::Viewport::edgesOnShaded,
                         &scene::Viewport::setEdgesOnShaded}};
  for (const Mode& mode : modes) {
    QAction* action = menu.addAction(QObject::tr(mode.text));
    action->setCheckable(true);
    action->setShortcut(mode.key);
    action->setChecked((viewport.viewport().*mode.get)());
    // Connected after setChecked, so the initial state triggers neither the setter nor a redraw.
    // The setter is captured by value because the table ends with this function.
    QObject::connect(action, &QAction::toggled, &viewport, [&viewport, set = mode.set](bool on) {
      (viewport.viewport().*set)(on);
      viewport.redraw();
    });
  }
}

}  // namespace studio
