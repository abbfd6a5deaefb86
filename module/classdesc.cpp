#include "module/classdesc.h"

#include <cstring>

#include "model/svmodobj.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"
#include "ui/messages.h"

namespace skelvane {

constinit SkelvaneClassDesc SkelvaneWarpDesc(STRING_WARP_DESCRIPTOR_NAME, SUPERCLASS_WSM_OBJECT, SKELVANE_WARP_CLASS_ID,
                                   [] { return static_cast<Animatable*>(new SkelvaneWarp); });
constinit SkelvaneClassDesc SkelvaneModDesc(STRING_BINDING_DESCRIPTOR_NAME, SUPERCLASS_WSM_MODIFIER, SKELVANE_MOD_CLASS_ID,
                                  [] { return static_cast<Animatable*>(new SkelvaneMod); });

// Objects go to the host as Animatable pointers; a scene load and an
// interactive creation get the same fresh object.
void* SkelvaneClassDesc::Create(bool loading) { return make_(); }

// The string buffer is shared by every caller, so the name the host keeps
// must live in the descriptor.
const char* SkelvaneClassDesc::ClassName() {
  std::strncpy(name_, loadResourceString(nameId_), CLASS_NAME_SIZE - 1);
  name_[CLASS_NAME_SIZE - 1] = '\0';
  return name_;
}

}  // namespace skelvane
