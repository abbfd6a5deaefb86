#pragma once
// The host's interface object: time, node lookup, redraw, time-change callbacks.
#include "host/inode.h"
#include "host/types.h"

class TimeChangeCallback {
 public:
  virtual ~TimeChangeCallback() = default;
  virtual void TimeChanged(TimeValue t) = 0;
};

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
};

// The host's one interface object; none until a host installs it.
Interface* GetCOREInterface();
void SetCOREInterface(Interface* ip);

// The host's assertion handler: reports a failed check by line and source name.
using AssertHandler = void (*)(int line, const char* file);
void assert1(int line, const char* file);
void SetAssertHandler(AssertHandler h);
