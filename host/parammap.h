#pragma once
// Parameter maps: a rollup in the host's command panel built from a dialog
// template, whose check boxes and edit + spinner pairs the host keeps in step
// with a parameter block, both ways. The object may hand the map a dialog
// procedure of its own for everything else in the rollup.
#include <cstdint>

#include "host/paramblock.h"
#include "host/types.h"
#include "platform/resources.h"
#include "platform/window_events.h"

class Interface;

enum ControlType { TYPE_SPINNER = 0, TYPE_SINGLECHEKBOX = 1 };
enum EditSpinnerType { EDITTYPE_INT = 0, EDITTYPE_FLOAT = 1, EDITTYPE_TIME = 2 };

// One control of a map and the parameter it shows.
struct ParamUIDesc {
  int index;               // of the parameter in the block
  ControlType type;
  int ctrlIDs[2];          // a check box: its id; a spinner: the edit's and the spinner's
  EditSpinnerType spinType = EDITTYPE_FLOAT;
  float lowLimit = 0, highLimit = 0;
  float scale = 0;         // the change per spinner click
  ParamDimension* dim = nullptr;

  // A check box.
  ParamUIDesc(int index, ControlType type, int checkBoxId)
      : index(index), type(type), ctrlIDs{checkBoxId, 0}, dim(defaultDim) {}
  // An edit with its spinner; the limits and scale are in the dimension's units.
  ParamUIDesc(int index, EditSpinnerType spinType, int editId, int spinnerId, float lowLimit, float highLimit,
              float scale, ParamDimension* dim = defaultDim)
      : index(index), type(TYPE_SPINNER), ctrlIDs{editId, spinnerId}, spinType(spinType), lowLimit(lowLimit),
        highLimit(highLimit), scale(scale), dim(dim) {}
};

// Messages a map's dialog procedure receives, and their arguments: for a
// command, the control id in the low 16 bits of wParam and the
// notification code in the high 16.
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
constexpr unsigned DLGMSG_INITDIALOG = 0x110;
constexpr unsigned DLGMSG_COMMAND = 0x111;
constexpr unsigned DLGMSG_DESTROY = 0x2;

class IParamMap;

class ParamMapUserDlgProc {
 public:
  virtual ~ParamMapUserDlgProc() = default;
  virtual bool DlgProc(TimeValue t, IParamMap* map, platform::Window hWnd, unsigned msg, WPARAM wParam,
                       LPARAM lParam) = 0;
  // The map no longer needs the procedure.
  virtual void DeleteThis() {}
};

class IParamMap {
 public:
  virtual ~IParamMap() = default;
  // Shows another block's values from now on (same descriptor).
  virtual void SetParamBlock(IParamBlock* pb) = 0;
  virtual IParamBlock* GetParamBlock() = 0;
  // The procedure gets DLGMSG_INITDIALOG at once when the rollup exists.
  virtual void SetUserDlgProc(ParamMapUserDlgProc* proc) = 0;
  virtual platform::Window GetHWnd() = 0;
  // Reads the block again at the host's current time into the controls.
  virtual void Invalidate() = 0;
  // Removes the rollup and frees the map, telling its procedure (DeleteThis).
  virtual void DeleteMap() = 0;
};

// Adds a rollup built from dialog templateId of the module to the command
// panel; none when it cannot be made. Flags are reserved.
IParamMap* CreateCPParamMap(ParamUIDesc* desc, int count, IParamBlock* pb, Interface* ip,
                            platform::ModuleHandle module, int templateId, const char* title, DWORD flags);
// Removes the rollup and frees the map (and tells its procedure).
void DestroyCPParamMap(IParamMap* map);
