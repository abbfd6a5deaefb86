// The rollup's group falloff and strength, applied to the selected bones.
#include "host/interface.h"
#include "model/svwarp.h"

namespace skelvane {

// Reads both values once at the current time, then rewrites the record of each selected bone;
// bones that are not selected keep theirs.
void applyGroupValues(SkelvaneWarp* warp) {
  if (!warp || warp->boneCount() < 1 || !warp->paramBlock) return;
  IParamBlock* pb = warp->paramBlock;
  Interface* ip = GetCOREInterface();
  const TimeValue t = ip ? ip->GetTime() : 0;

  Interval valid = FOREVER;
  int falloffOn = 0, strengthOn = 0;
  pb->GetValue(PARAM_FALLOFF_FLAG, t, falloffOn, valid);
  pb->GetValue(PARAM_STRENGTH_FLAG, t, strengthOn, valid);
  if (!falloffOn && !strengthOn) return;
  // The spinner shows the falloff in percent.
  float percent = 0.0f, strength = 0.0f;
  pb->GetValue(PARAM_FALLOFF, t, percent, valid);
  pb->GetValue(PARAM_STRENGTH, t, strength, valid);
  // Records hold the falloff as a fraction: 50 percent is stored as 0.5, and showSelection
  // multiplies by 100 on the way back.
  const float falloff = static_cast<float>(percent * 0.01);

  for (int i = 0; i < warp->boneCount(); ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    const BoneInfluence* stored = lookupInfluence(warp->influence.get(), bone);
    if (!stored || !stored->selected) continue;
    // The table's own record is const here, so the change is made on a copy and stored back.
    InfluenceRecord r = copyInfluenceOf(warp->influence.get(), bone);
    if (!r) continue;
    // A value whose flag is off stays as each bone had it.
    if (falloffOn) r->falloff = falloff;
    if (strengthOn) r->strength = strength;
    storeInfluence(warp->influence.get(), bone, r);
  }
}

}  // namespace skelvane
