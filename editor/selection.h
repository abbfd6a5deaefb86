#pragma once
// Selecting bones and vertices, and the selected bones' exclusion sets edited
// with the vertex selection. Bones are the edited object's by index, their
// selection the selected flag of each bone's influence record, changed through
// a private copy that is stored back; an empty bone slot is skipped. The
// vertex selection is the snapshot's, one flag per mesh vertex.
#include "editor/editorstate.h"

namespace skelvane {

// --- Bones.

enum class BoneSelect { Toggle, Select, Deselect };

// Index of the bone whose box has a front-facing triangle edge within four
// pixels of the screen point (x, y), as the last drawing placed the boxes;
// -1 for none.
int pickBone(int x, int y);
// Whether P lies within r pixels of the segment A-B, in integers throughout.
bool nearSegment(ScreenPoint p, ScreenPoint a, ScreenPoint b, int r);
// A left click on bone in Idle, with the modifier keys read from keys:
// toggles, selects, deselects or selects only that bone. The caller redraws.
void boneClick(int bone);
// Toggles, selects or deselects bone i; nothing without an edited object or
// that bone.
void setBoneSelection(int i, BoneSelect how);
// Bone i is selected (value true) or deselected, every other bone the
// opposite; then redraws.
void selectOnly(int i, bool value);
// Each ends with a redraw; nothing happens for an object without bones.
void selectAllBones();
void deselectAllBones();
// A bone without a record is given a selected default one.
void invertBones();
// Selects (deselect false) or deselects every bone outside the chain of
// ancestors and descendants of bone; with Shift down the bones of the chain
// take the opposite value. 1 done, 0 refused.
int selectUnlinked(int bone, bool deselect);
// True when b is a or an ancestor of a, or a is an ancestor of b, counting
// only the nodes below the scene root.
bool isLinked(INode* a, INode* b);

// --- Vertices.

enum class VertexOp { ToggleMesh = 0, SelectAll = 1, DeselectAll = 2, Invert = 3 };
// Without a mesh: string 53 and nothing else. Otherwise selects, deselects or
// inverts every vertex, or turns the mesh drawing over; then redraws.
void vertexCommand(VertexOp op);

enum class RegionOp { Select = 0, Deselect = 1, Invert = 2 };
// Acts on every vertex whose screen point of the last drawing lies in the
// rectangle spanned by the anchor and the drag point; then redraws.
void selectInRegion(RegionOp op);

// Selects (select true) or deselects every vertex whose dominant bone is
// selected, then redraws. With Shift held in the keys snapshot every other
// vertex gets the opposite flag first, so the zone's vertices are selected or
// deselected "only". Needs the bone boxes and a drawn mesh; without a
// selected bone string 64 is shown. 1 done, 0 refused.
int selectByZone(bool select);

// --- Exclusion. Results: 1 done, 0 refused (or declined).

enum class ExclusionOp { Exclude, Include, SelectExcluded };
// Excludes the selected vertices from the selected bones, includes them
// again, or selects the vertices excluded from them (with Shift held in the
// keys snapshot, the only ones selected). Without a mesh string 53, without
// a selected bone string 64.
int applyExclusion(ExclusionOp op);
// Excludes from each selected bone every vertex dominated by a bone outside
// its chain of ancestors and descendants; never clears an exclusion.
int excludeUnlinked();
// After the user confirms string 97, clears every bone's exclusion set.
int resetExclusion();

}  // namespace skelvane
