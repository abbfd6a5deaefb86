/*
 * Wraps single calls on a node or object so that the name, parent, root, object and class queries
 * answer a null pointer with an empty string, null, false or 0. The world-state and matrix queries
 * call straight through the node and need a non-null one.
 */
#pragma once
// Node and object queries by role, each safe for a missing node or object.
#include "host/inode.h"

inline const char* nodeName(INode* n) { return n ? n->GetName() : ""; }
inline INode* nodeParent(INode* n) { return n ? n->GetParentNode() : nullptr; }
inline bool nodeIsRoot(INode* n) { return n && n->IsRootNode(); }
inline Object* nodeObjectRef(INode* n) { return n ? n->GetObjectRef() : nullptr; }
inline SClass_ID objectSuperClassId(Object* o) { return o ? o->SuperClassID() : 0; }
inline bool objectIsA(Object* o, Class_ID id) { return o && o->IsSubClassOf(id); }
inline const ObjectState& nodeWorldState(INode* n, TimeValue t) { return n->EvalWorldState(t, true); }
inline Matrix3 nodeObjectTM(INode* n, TimeValue t) { return n->GetObjectTM(t); }
inline Matrix3 nodeObjectTMBeforeWarps(INode* n, TimeValue t) { return n->GetObjectTMBeforeWarps(t); }
inline Matrix3 nodeObjectTMAfterWarps(INode* n, TimeValue t) { return n->GetObjectTMAfterWarps(t); }
