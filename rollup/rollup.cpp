// Begin and end editing of the skeleton object: the module-wide rollup state
// and the parameter map that binds the rollup's controls to the parameters.
#include "panel/controls.h"
#include "rollup/rollup.h"

#include <iterator>

#include "editor/editorwindow.h"
#include "host/interface.h"
#include "ui/messages.h"
#include "ui/module_instance.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {

// Limits and steps are in the shown units: frames for the master frame, the
// percent for the falloff.
ParamUIDesc ROLLUP_CONTROLS[] = {
    ParamUIDesc(PARAM_OFF, TYPE_SINGLECHEKBOX, IDC_DEFORMATION_OFF),
    ParamUIDesc(PARAM_MASTER_FRAME, EDITTYPE_TIME, IDC_MASTER_FRAME_EDIT, IDC_MASTER_FRAME_SPIN, 0.0f, 1000000.0f, 1.0f,
                stdTimeDim),
    ParamUIDesc(PARAM_MIN_WIDTH, EDITTYPE_FLOAT, IDC_MIN_WIDTH_EDIT, IDC_MIN_WIDTH_SPIN, 0.000001f, 1000000.0f, 0.01f),
    ParamUIDesc(PARAM_FALLOFF_FLAG, TYPE_SINGLECHEKBOX, IDC_FALLOFF_CHECK),
    ParamUIDesc(PARAM_FALLOFF, EDITTYPE_FLOAT, IDC_FALLOFF_EDIT, IDC_FALLOFF_SPIN, 0.0f, 1000000.0f, 5.0f),
    ParamUIDesc(PARAM_STRENGTH_FLAG, TYPE_SINGLECHEKBOX, IDC_STRENGTH_CHECK),
    ParamUIDesc(PARAM_STRENGTH, EDITTYPE_FLOAT, IDC_STRENGTH_EDIT, IDC_STRENGTH_SPIN, 0.0f, 1000000.0f, 0.05f),
};

}  // namespace

void SkelvaneWarp::BeginEditParams(Interface* ip, DWORD flags, Animatable* prev) {
  editState().editedWarp = this;
  editState().editInterface = ip;
  if (editState().rollupParamMap) {
    editState().rollupParamMap->SetParamBlock(paramBlock);
  } else {
    editState().rollupParamMap = CreateCPParamMap(ROLLUP_CONTROLS, static_cast<int>(std::size(ROLLUP_CONTROLS)), paramBlock, ip,
                                      moduleInstance(), ROLLUP_DIALOG, loadResourceString(STRING_SPACE_WARP), 0);
  }
  if (editState().rollupParamMap) editState().rollupParamMap->SetUserDlgProc(rollupDialogProc());
}

void SkelvaneWarp::EndEditParams(Interface* ip, DWORD flags, Animatable* next) {
  editState().editInterface = nullptr;
  editState().editedWarp = nullptr;
  closeEditorWindow();
  if (flags & END_EDIT_REMOVEUI) {
    DestroyCPParamMap(editState().rollupParamMap);
    editState().rollupParamMap = nullptr;
    editState().rollupWindow = nullptr;
  }
}

}  // namespace skelvane
