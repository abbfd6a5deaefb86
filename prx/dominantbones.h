#pragma once
// The dominant bone of every point of an evaluated object: the skeleton
// object's operation behind the PRX import's exclusion matrix.
#include "host/inode.h"
#include "host/object.h"

namespace skelvane {

class SkelvaneWarp;

// Fills out[v], v = 0 … n − 1, with the index in warp's bone list of the bone
// whose weight at point v of state's object is largest, bone frames taken at
// time 0 and the points through node's object-to-world transformation; a
// point out of every zone gets bone 0. Returns 1 when done and 0, out
// untouched, when warp has no bones, n < 1, out, the object or the node is
// missing, the object has fewer than n points, or a bone slot is empty or
// holds no usable bone (told as string 64).
int dominantBonesOfState(SkelvaneWarp* warp, int n, int* out, ObjectState* state, INode* node);

}  // namespace skelvane
