#pragma once
// The host's records in a scene file, read from their chunks: a node's name,
// place, flags, offset, controller and references; an object's class, where
// its own data are, its modifier base and its references. Reading checks every
// value against the chunk that holds it; nothing of the scene is made yet.
#include <cstdint>
#include <string>
#include <vector>

#include "host/classid.h"
#include "host/matrix3.h"
#include "scene/files/scenefile_reader.h"
#include "scene/graph/controller.h"

namespace scene {

// References are indices into the table of the file's entries: 0 the root,
// then the nodes and the objects in file order; −1 none.
struct NodeRecord {
  std::string name;
  int32_t parent = 0;
  uint32_t place = 0;
  uint32_t flags = 0;
  Matrix3 offset{true};
  Controller controller;
  std::vector<int32_t> refs;
};

struct ObjectRecord {
  bool hasClass = false;
  SClass_ID superClass = 0;
  Class_ID classID;
  int data = -1;  // the chunk of the object's own record
  bool hasModifierBase = false;
  uint32_t modifierFlags = 0;
  std::string modifierName;
  std::vector<int32_t> refs;
};

// "node 2 ('Arm')", the way messages name the node of entry index.
std::string nodeLabel(int index, const std::string& name);

// The records of a node or object chunk; index is the entry's number, for
// messages. A node's numbers must be file numbers (scenefile_numbers.h).
NodeRecord readNode(const ChunkTree& tree, int chunk, int index);
ObjectRecord readObject(const ChunkTree& tree, int chunk, int index);

}  // namespace scene
