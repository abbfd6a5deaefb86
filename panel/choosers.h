#pragma once
// Choosing the skeleton object's bones, its group of selected bones and its
// bound node by name, through the host's pick-by-name dialog, and the changes
// each choice makes. Every message box is owned by the host's main window.
#include "host/interface.h"

namespace skelvane {

class SkelvaneWarp;

// The rollup's choosers: each works on editedWarp through editInterface and
// runs modally inside the host's dialog.
//
// False when editInterface is null; otherwise whether the user confirmed.
bool chooseBones();
// False when editedWarp has no bones (counted without compacting); otherwise
// whether the user confirmed.
bool chooseGroupBones();
// True only when a new bound node was accepted.
bool chooseBoundNode();

// Installs nodes, in table order, as warp's bones with a rebuilt influence
// table: a bone that stays keeps its record, a new one gets the defaults.
// Returns true when the bones were installed. Changes nothing for an empty
// table, for two names that the influence table cannot tell apart (shown as
// string 105), for more than MAX_BONES nodes (shown as string 200, naming the
// limit) and, silently, for a none among them.
bool setBones(SkelvaneWarp* warp, Interface* ip, INode* const* nodes, int n);
// Selects exactly those of warp's bones that are among nodes.
void markGroup(SkelvaneWarp* warp, const INodeTab& nodes);
// Makes the node of that name warp's bound node when it is a deformable
// geometric object, first resizing the bones' exclusion sets to its point
// count (asking when a non-empty set would change). True when accepted.
bool acceptBoundNode(SkelvaneWarp* warp, Interface* ip, const char* name);

}  // namespace skelvane
