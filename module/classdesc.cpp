#include "module/classdesc.h"

#include <cstring>

#include "model/svmodobj.h"
#include "ui/messages.h"
#include "model/svwarp.h"

namespace {
constexpr int WARP_CLASS_NAME = 15;
constexpr int MOD_CLASS_NAME = 14;

// The string buffer is shared by every caller, so the name the host keeps
// must live in the descriptor.
const char* copyName(char (&name)[CLASS_NAME_SIZE], int id) {
  std::strncpy(name, loadResourceString(id), CLASS_NAME_SIZE - 1);
  name[CLASS_NAME_SIZE - 1] = '\0';
  return name;
}
}  // namespace

SkelvaneWarpClassDesc SkelvaneWarpDesc;
SkelvaneModClassDesc SkelvaneModDesc;

// Objects go to the host as Animatable pointers; a scene load and an
// interactive creation get the same fresh object.
void* SkelvaneWarpClassDesc::Create(bool loading) { return static_cast<Animatable*>(new SkelvaneWarp); }
const char* SkelvaneWarpClassDesc::ClassName() { return copyName(name_, WARP_CLASS_NAME); }
SClass_ID SkelvaneWarpClassDesc::SuperClassID() { return SUPERCLASS_WSM_OBJECT; }
Class_ID SkelvaneWarpClassDesc::ClassID() { return SKELVANE_WARP_CLASS_ID; }

void* SkelvaneModClassDesc::Create(bool loading) { return static_cast<Animatable*>(new SkelvaneMod); }
const char* SkelvaneModClassDesc::ClassName() { return copyName(name_, MOD_CLASS_NAME); }
SClass_ID SkelvaneModClassDesc::SuperClassID() { return SUPERCLASS_WSM_MODIFIER; }
Class_ID SkelvaneModClassDesc::ClassID() { return SKELVANE_MOD_CLASS_ID; }
