#pragma once
// The check every reader and writer of scenes makes of an import record, so
// that no file holds a record its reader refuses.
#include <string>

#include "scene/graph/scene.h"

namespace scene {

// Empty when the record holds together: the up axis y or z, every animation's
// span finite and in order, the keyed animation one of the list or none.
// Else the problem, worded to follow "the import record ".
std::string importRecordProblem(const ImportRecord& record);

}  // namespace scene
