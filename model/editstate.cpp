#include "model/editstate.h"

namespace skelvane {

SkelvaneWarp* editedWarp = nullptr;
Interface* editInterface = nullptr;
platform::Window rollupWindow = nullptr;
IParamMap* rollupParamMap = nullptr;

}  // namespace skelvane
