#pragma once
// Whether two bones lie on one chain of the node hierarchy.
class INode;

// True when b is a or an ancestor of a, or a is an ancestor of b, counting
// only the nodes below the scene root.
bool isLinked(INode* a, INode* b);
