#pragma once
// The editor's host time-change callback: registered while the editor is
// open, it rebuilds the scene (keeping the selection) at every time change.
#include "host/interface.h"

TimeChangeCallback* editorTimeCallback();
