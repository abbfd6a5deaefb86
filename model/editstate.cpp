#include "model/editstate.h"

SkelvaneWarp* editedWarp = nullptr;
Interface* editInterface = nullptr;
platform::Window rollupWindow = nullptr;
IParamMap* rollupParamMap = nullptr;
