#pragma once
// A command-panel rollup built from a module's dialog template whose check
// boxes and edit + spinner pairs show a parameter block and write it back.
// The map refers to the block through the reference mechanism: every change of
// the block, whoever makes it, reaches the map as a change message and the
// controls show the new values at once. Commands of other controls go to the
// object's dialog procedure. Every finished command is reported to the panel
// by name, so the application can take its undo step.
#include <string>
#include <vector>

#include "host/interface.h"
#include "host/parammap.h"
#include "platform/resources.h"
#include "platform/windowsystem.h"
#include "scene/view/control_captions.h"

namespace scene {

class CommandPanel;

class ParamMap : public IParamMap, public ReferenceMaker, private platform::WindowHandler {
 public:
  // Makes the rollup as a child dialog of the panel's window; window() is
  // none when the window system could not make it.
  ParamMap(CommandPanel& panel, Interface& ip, const ParamUIDesc* desc, int count, IParamBlock* pb,
           platform::ModuleHandle module, const platform::DialogTemplate& dialog, const char* title);
  ParamMap(const ParamMap&) = delete;
  ParamMap& operator=(const ParamMap&) = delete;
  ~ParamMap() override;

  void SetParamBlock(IParamBlock* pb) override;
  IParamBlock* GetParamBlock() override { return block_; }
  // A procedure replaced by another one is told it is no longer needed.
  void SetUserDlgProc(ParamMapUserDlgProc* proc) override;
  platform::Window GetHWnd() override { return window_; }
  void Invalidate() override { showValues(); }
  void DeleteMap() override;

  platform::Window window() const { return window_; }
  const std::string& title() const { return title_; }

  SClass_ID SuperClassID() override { return 0; }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int i) override { return i == 0 ? block_ : nullptr; }
  void SetReference(int i, RefTargetHandle target) override;
  RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID, RefMessage message) override;

 private:
  long handle(platform::Window w, platform::WindowEvent& e) override;
  void setUpControls();
  void showValues();
  void showValue(const ParamUIDesc& d);
  // Writes the parameter behind a control of the map; false for a command
  // that is not the map's.
  bool takeCommand(const platform::WindowEvent& e);
  // The name of what the user finished by this command; empty while a
  // spinner is still being dragged or typed into.
  std::string finishedCommand(const platform::WindowEvent& e);
  void writeSpinner(const ParamUIDesc& d);
  bool callUserProc(unsigned msg, WPARAM wParam, LPARAM lParam);

  CommandPanel& panel_;
  Interface& ip_;
  std::vector<ParamUIDesc> desc_;
  IParamBlock* block_ = nullptr;
  std::string title_;
  ControlCaptions captions_;
  ParamMapUserDlgProc* proc_ = nullptr;
  platform::Window window_ = nullptr;
};

}  // namespace scene
