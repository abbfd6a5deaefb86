#pragma once
// The View menu's shading: "Shaded" (F3) switches the viewport between
// wireframe and shaded faces, "Wireframe on Shaded" (F4) draws the meshes'
// edges over their faces while the viewport is shaded. Both are checkable
// and show the viewport's state.
class QMenu;

namespace studio {

class ViewportWidget;

void addShadingActions(QMenu& menu, ViewportWidget& viewport);

}  // namespace studio
