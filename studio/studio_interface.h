#pragma once
// The studio's interface object: the scene layer's, with the pick-by-name
// dialog shown as a real dialog over the main window.
#include "scene/view/core_interface.h"

class QWidget;

namespace studio {

class StudioInterface : public scene::CoreInterface {
 public:
  // dialogParent owns the pick-by-name dialogs; it must outlive the interface.
  StudioInterface(scene::Scene& scene, QWidget* dialogParent);

  bool DoPickByNameDialog(PickByNameCallback* cb) override;

 private:
  QWidget* dialogParent_;
};

}  // namespace studio
