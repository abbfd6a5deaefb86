/*
 * Answers the host's queries about the module; the class count and the switch's indices must
 * agree, so adding a class changes both.
 */
#include "module/exports.h"

#include "module/classdesc.h"

namespace skelvane {

const char* LibDescription() { return "Skelvane MAX - skeletal deformation space warp"; }

int LibNumberClasses() { return 2; }

ClassDesc* LibClassDesc(int i) {
  switch (i) {
    case 0: return &SkelvaneWarpDesc;
    case 1: return &SkelvaneModDesc;
    default: return nullptr;
  }
}

uint32_t LibVersion() { return PLUGIN_API_VERSION; }

}  // namespace skelvane
