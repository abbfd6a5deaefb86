// Excluding from each selected bone the vertices that bones outside its chain dominate.
#include <cstdlib>

#include "deform/influence.h"
#include "editor/bone_links.h"
#include "editor/editorstate.h"
#include "editor/exclusion.h"
#include "editor/exclusion_records.h"
#include "editor/passes.h"
#include "ui/cursors.h"
#include "model/editstate.h"
#include "model/svwarp.h"

// dominantBones fills one bone index per vertex, and each selected bone is then compared with
// those indexes. With dominant = {2, -1, 2} and bone 0 selected but not linked to bone 2, vertices
// 0 and 2 are excluded from bone 0 and vertex 1 is left alone.
int excludeUnlinked() {
  InfluenceEditor& ed = influenceEditor();
  SkelvaneWarp* warp = editedWarp;
  if (!ed.boneBoxes || !ed.sceneMesh || ed.sceneMesh->vertexCount < 1) return 0;
  if (!warp || warp->boneCount() < 1) return 0;
  if (!prepareExclusionRecords()) return 0;

  const int n = ed.sceneMesh->vertexCount;
  // n is at least 1 after the check above, so a null result means that memory ran out. From here
  // on every way out has to free the array.
  int* dominant = static_cast<int*>(std::malloc(sizeof(int) * static_cast<size_t>(n)));
  if (!dominant) return 0;
  if (!dominantBones(n, dominant)) {
    std::free(dominant);
    return 0;
  }
  {
    WaitCursorScope wait;
    InfluenceTable* table = warp->influenceTable();
    const int count = warp->boneCount();
    for (int i = 0; i < count; ++i) {
      INode* a = warp->boneAt(i);
      const BoneInfluence* stored = lookupInfluence(table, a);
      if (!stored || !stored->selected) continue;
      InfluenceRecord r = copyInfluenceOf(table, a);
      if (!r) continue;
      for (int k = 0; k < n; ++k) {
        const int d = dominant[k];
        // An index outside the bone list, such as -1, or an empty slot gives no bone, and the
        // vertex keeps its present state.
        INode* b = d >= 0 && d < count ? warp->boneAt(d) : nullptr;
        if (b && !isLinked(a, b)) setExcluded(r, k, true);
      }
      storeInfluence(table, a, r);
    }
  }
  std::free(dominant);
  return 1;
}
