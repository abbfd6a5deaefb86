// The bone boxes of the snapshot.
#include <cstdlib>

#include "deform/boneframe.h"
#include "deform/floats.h"
#include "deform/skeletonsource.h"
#include "editor/editorids.h"
#include "editor/editormesh.h"
#include "editor/snapshot.h"
#include "ui/messages.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace {

// The local corner c of a box of half-extents e is (sx·ex, sy·ey, sz·ez).
constexpr int CORNER_SIGNS[8][3] = {
    {-1, +1, -1}, {-1, -1, -1}, {-1, -1, +1}, {-1, +1, +1},
    {+1, +1, -1}, {+1, -1, -1}, {+1, -1, +1}, {+1, +1, +1},
};

// Corner indices within the bone. The winding faces outwards: drawing culls by it.
constexpr int BOX_TRIANGLES[12][3] = {
    {0, 1, 2}, {2, 3, 0}, {1, 5, 6}, {6, 2, 1}, {2, 6, 7}, {7, 3, 2},
    {4, 7, 6}, {6, 5, 4}, {0, 4, 5}, {5, 1, 0}, {0, 3, 7}, {7, 4, 0},
};

// Treats the point as a column vector: each row of the matrix yields one world coordinate, and the
// row's fourth entry is that coordinate's translation.
Point3 applyFrame(const BoneFrame& f, const Point3& l) {
  Point3 w;
  for (int r = 0; r < 3; ++r)
    w[r] = f.matrix[r][0] * l.x + f.matrix[r][1] * l.y + f.matrix[r][2] * l.z + f.matrix[r][3];
  return w;
}


// Gives back whichever arrays were obtained before it shows the message, so a partial set never
// stays in the editor. The result is always false, which lets captureBoneBoxes return the call
// directly.
bool allocationFailed(InfluenceEditor& ed) {
  releaseBoneBoxes(ed);
  showMessage(ed.editorWindow, platform::MSGBOX_OK, "%s", loadResourceString(STRING_MESH_ALLOCATION));
  return false;
}

}  // namespace

// Each pointer is nulled once freed, because captureBoneBoxes releases at its start and may
// release again through allocationFailed.
void releaseBoneBoxes(InfluenceEditor& ed) {
  freeEditorMesh(ed.boneBoxes);
  ed.boneBoxes = nullptr;
  std::free(ed.boneScreen);
  ed.boneScreen = nullptr;
  std::free(ed.boneOnScreen);
  ed.boneOnScreen = nullptr;
}

bool captureBoneBoxes() {
  InfluenceEditor& ed = influenceEditor();
  // The old boxes go before any check, so every false return below leaves none from an earlier
  // bone list.
  releaseBoneBoxes(ed);
  SkelvaneWarp* warp = editedWarp;
  if (!warp) return false;

  const TimeValue t = editorTime();
  float minWidth = 0.0f;
  if (warp->paramBlock) {
    Interval valid = FOREVER;
    warp->paramBlock->GetValue(PARAM_MIN_WIDTH, t, minWidth, valid);
  }
  minWidth = floorBelow(minWidth, kFloor1e12);

  const int n = warp->boneCount();
  if (n < 1) return false;
  auto* frames = static_cast<BoneFrame*>(std::malloc(sizeof(BoneFrame) * static_cast<size_t>(n)));
  if (!frames) return allocationFailed(ed);
  // All frames are computed before the editor's arrays are requested, so an unusable bone leaves
  // only frames to free. Such a bone fails the whole capture rather than being skipped: box i has
  // to stand for bone i.
  for (int i = 0; i < n; ++i) {
    INode* node = warp->boneAt(i);
    const BoneKind kind = classifyBone(node);
    if (!node || kind == None) {
      std::free(frames);
      return false;
    }
    computeBoneFrame(node, t, minWidth, kind, frames[i]);
  }

  ed.boneBoxes = makeEditorMesh(8 * n, 12 * n);
  ed.boneScreen = static_cast<ScreenPoint*>(std::calloc(8 * static_cast<size_t>(n), sizeof(ScreenPoint)));
  ed.boneOnScreen = static_cast<uint8_t*>(std::calloc(8 * static_cast<size_t>(n), 1));
  if (!ed.boneBoxes || !ed.boneScreen || !ed.boneOnScreen) {
    std::free(frames);
    return allocationFailed(ed);
  }

  // Eight consecutive vertices belong to one bone: v = 19 is corner 3 of bone 2, with the signs
  // -1, +1, +1.
  for (int v = 0; v < 8 * n; ++v) {
    const BoneFrame& f = frames[v / 8];
    const int* s = CORNER_SIGNS[v % 8];
    const Point3 local(s[0] * f.halfExtent.x, s[1] * f.halfExtent.y, s[2] * f.halfExtent.z);
    ed.boneBoxes->vertices[v] = applyFrame(f, local);
  }
  // Face 14 is triangle 2 of bone 1, so its corners 1, 5, 6 become vertices 9, 13, 14.
  for (int f = 0; f < 12 * n; ++f)
    for (int k = 0; k < 3; ++k) ed.boneBoxes->faces[f][k] = BOX_TRIANGLES[f % 12][k] + 8 * (f / 12);
  std::free(frames);
  return true;
}
