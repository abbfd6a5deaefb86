#pragma once
// The host's interface object: time, node lookup, redraw, time-change
// callbacks, the pick-by-name dialog and the main window.
#include <vector>

#include "host/inode.h"
#include "host/types.h"

// The window system's window; the host only hands it on.
namespace platform {
struct WindowObject;
struct ModuleInstance;
}

// Nodes as the pick-by-name dialog hands them over, in the dialog's order.
using INodeTab = std::vector<INode*>;

// Drives the host's pick-by-name dialog. The dialog copies each text as soon
// as it has it, so a text need only last until the next call.
class PickByNameCallback {
 public:
  virtual ~PickByNameCallback() = default;
  virtual const char* Title() = 0;
  virtual const char* ButtonText() = 0;
  // True: the user may pick one node only.
  virtual bool SingleSelection() = 0;
  // True: only the nodes that pass Filter are listed.
  virtual bool UseFilter() = 0;
  virtual bool Filter(INode* node) = 0;
  // True: ResultProc receives the chosen nodes when the user confirms.
  virtual bool UseResultProc() = 0;
  virtual void ResultProc(const INodeTab& nodes) = 0;
  // True: Highlight decides which listed nodes start out selected.
  virtual bool CustomHighlight() = 0;
  virtual bool Highlight(INode* node) = 0;
};

class TimeChangeCallback {
 public:
  virtual ~TimeChangeCallback() = default;
  virtual void TimeChanged(TimeValue t) = 0;
};

class IParamMap;
class IParamBlock;
struct ParamUIDesc;

class Interface {
 public:
  virtual ~Interface() = default;
  virtual TimeValue GetTime() = 0;
  // Setting the time tells every registered callback.
  virtual void SetTime(TimeValue t, bool redraw = true) = 0;
  virtual INode* GetRootNode() = 0;
  // The node with that name (case-sensitive), or none.
  virtual INode* FindNodeByName(const char* name) = 0;
  virtual void RedrawViews(TimeValue t) = 0;
  virtual void RegisterTimeCallback(TimeChangeCallback* tc) = 0;
  virtual void UnregisterTimeCallback(TimeChangeCallback* tc) = 0;
  // Runs the modal pick-by-name dialog; true when the user confirmed.
  virtual bool DoPickByNameDialog(PickByNameCallback* cb) = 0;
  // The window that owns the host's message boxes; none when there is none.
  virtual platform::WindowObject* GetMainWindow() = 0;

  // The command panel's rollups (CreateCPParamMap goes here); a host without
  // a command panel makes none.
  virtual IParamMap* CreateCPParamMap(ParamUIDesc* desc, int count, IParamBlock* pb,
                                      platform::ModuleInstance* module, int templateId, const char* title,
                                      DWORD flags) {
    return nullptr;
  }
};

// The host's one interface object; none until a host installs it.
Interface* GetCOREInterface();
void SetCOREInterface(Interface* ip);

// The host's assertion handler: reports a failed check by line and source name.
using AssertHandler = void (*)(int line, const char* file);
void assert1(int line, const char* file);
void SetAssertHandler(AssertHandler h);
