#pragma once
// The records of the host's own classes in scene files: triangle and editable
// meshes, box and cylinder parameters, bones, dummies and parameter blocks.
// The host writes and reads these itself; every other class writes its own
// record through Animatable::Save.
#include <string>

#include "host/ref.h"
#include "scene/files/scenefile_reader.h"
#include "scene/files/scenefile_writer.h"

namespace scene {

// The most segments (or sides) a box or cylinder may have in a scene file.
constexpr int MAX_PRIMITIVE_SEGMENTS = 1000;

bool isHostClass(SClass_ID superClassID, Class_ID classID);
// Writes the record of obj, an object whose ids name a host class, as chunks.
// The empty string, or what keeps obj from being saved: it is not really of
// that class, or it is a primitive finer than MAX_PRIMITIVE_SEGMENTS.
std::string saveHostObject(ReferenceTarget* obj, ChunkWriter& out);
// The first number of the record of obj, an object of a host class, that is
// no file number: a clause to follow the node that holds obj
// (scenefile_numbers.h), or empty.
std::string hostNumberProblem(ReferenceTarget* obj);

// A new object of that host class from the record in chunk data. Throws
// SceneFileFault for a damaged record, and for a number that is no file
// number (scenefile_numbers.h) a fault that begins with holder, the node that
// holds the object ("node 2 ('Arm')"); nothing is left behind then.
ReferenceTarget* loadHostObject(SClass_ID superClassID, Class_ID classID, const ChunkTree& tree, int data,
                                const std::string& holder);

}  // namespace scene
