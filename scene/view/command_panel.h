#pragma once
// The host's command panel: a window the application provides (a Qt widget in
// the studio, a plain headless window in tests and on the command line) holding
// the edited object's rollups, stacked top to bottom, and the modify-panel
// protocol that opens and closes them through begin and end editing.
#include <memory>
#include <vector>

#include "host/object.h"
#include "host/parammap.h"
#include "platform/windowsystem.h"
#include "scene/view/core_interface.h"
#include "scene/view/param_map.h"

namespace scene {

class CommandPanel {
 public:
  // Becomes ip's command panel until destroyed.
  CommandPanel(CoreInterface& ip, platform::Window window);
  CommandPanel(const CommandPanel&) = delete;
  CommandPanel& operator=(const CommandPanel&) = delete;
  // Ends the editing (the panel removes the rollups) and frees the maps left.
  ~CommandPanel();

  platform::Window window() const { return window_; }

  // Makes obj the edited object (none: nothing is edited). The object edited
  // so far ends editing first, told the panel removes its rollups
  // (END_EDIT_REMOVEUI) unless obj is of the same class, which takes them
  // over; then obj begins editing with beginFlags and the previous object.
  // The application ends the editing of an object before deleting it.
  void editObject(BaseObject* obj, DWORD beginFlags = 0);
  BaseObject* editedObject() const { return edited_; }

  // The rollups, top to bottom.
  std::vector<ParamMap*> rollups() const;
  // A new rollup at the bottom, from dialog templateId of module; none when
  // the module has no such dialog or the window cannot be made.
  IParamMap* createParamMap(const ParamUIDesc* desc, int count, IParamBlock* pb, platform::ModuleHandle module,
                            int templateId, const char* title);
  // Frees the map and its window; the rollups below move up.
  void removeRollup(ParamMap* map);
  // Stacks the rollups from the top of the panel, each below the one before.
  void layout();
  // A rollup's command has run to its end: the interface's edit hook hears
  // of it by the control's name ("Turn Deformation Off").
  void commandFinished(const std::string& what) { ip_.editFinished(what); }

 private:
  CoreInterface& ip_;
  platform::Window window_;
  BaseObject* edited_ = nullptr;
  std::vector<std::unique_ptr<ParamMap>> rollups_;
};

}  // namespace scene
