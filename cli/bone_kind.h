#pragma once
// How a node serves as a bone of the skeleton object, judged by the host for
// display: the plug-in applies its own rule when it deforms and keeps it to
// itself, so this mirrors that rule from the node's base object and parent.
#include "scene/graph/node.h"

namespace cli {

enum class BoneKind { None, Geometry, LinkedBone };

// A geometric object (super class 16) is a geometry bone, measured by its box;
// a bone object linked to a bone object that is not the root is a linked
// bone, the segment between the two pivots; anything else is no bone.
BoneKind boneKind(scene::Node* node);
// "geometry", "linked bone" or "none".
const char* boneKindName(BoneKind kind);
// Whether node holds a mesh object (a triangle mesh or an editable mesh).
bool isMeshObject(scene::Node* node);
// Whether node is the zone of an imported joint: a geometric object that is
// no mesh, below a bone object.
bool isZone(scene::Node* node);

}  // namespace cli
