#pragma once
// The bone under the cursor and what a left click on it does: picking
// against the boxes of the last drawing, the status line that names the
// picked bone, the modifier-key click and the pick of the unlinked bones.
#include "editor/editorstate.h"

// Index of the bone whose box has a front-facing triangle edge within four
// pixels of the screen point (x, y); -1 for none.
int pickBone(int x, int y);
// Whether P lies within r pixels of the segment A-B, in integers throughout.
bool nearSegment(ScreenPoint p, ScreenPoint a, ScreenPoint b, int r);
// The status line for hotBone: its name, falloff and strength, or the prompt
// of the pick tool in use when no bone is hot.
void showHotBone();
// A left click on bone in Idle, with the modifier keys read from keys:
// toggles, selects, deselects or selects only that bone. The caller redraws.
void boneClick(int bone);
// Selects (deselect 0) or deselects (deselect 1) every bone outside the
// chain of ancestors and descendants of bone; with Shift down the bones of
// the chain take the opposite value. 1 done, 0 refused.
int selectUnlinked(int bone, int deselect);
