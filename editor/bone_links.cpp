/*
 * Climbs the parents of each node in turn, looking for the other one.
 */
#include "editor/bone_links.h"

#include "host/nodeops.h"

bool isLinked(INode* a, INode* b) {
  INode* n = a;
  // The test comes before the climb, so a node is linked to itself.
  do {
    if (n == b) return true;
    n = nodeParent(n);
  } while (n && !nodeIsRoot(n));
  for (INode* m = nodeParent(b); m && !nodeIsRoot(m); m = nodeParent(m))
    if (m == a) return true;
  return false;
}
