/*
 * Shows the pick-by-name dialog for the interface's scene and waits until it closes; a null
 * callback gives false with no dialog.
 */
#include "studio/studio_interface.h"

#include "studio/pick_by_name_dialog.h"

namespace studio {

StudioInterface::StudioInterface(scene::Scene& scene, QWidget* dialogParent)
    : scene::CoreInterface(scene), dialogParent_(dialogParent) {}

bool StudioInterface::DoPickByNameDialog(PickByNameCallback* cb) {
  if (!cb) return false;
  PickByNameDialog dialog(scene(), *cb, dialogParent_);
  return dialog.run();
}

}  // namespace studio
