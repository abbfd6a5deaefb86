#pragma once
// The numbers of a scene's records that feed the geometry, checked against
// host/file_number.h as scene files are read and written and as descriptions
// take the meshes of model files. Each problem is a clause that names the
// field and follows the node it belongs to: "node 2 ('Arm'): the y of vertex
// 3 of its mesh is nan, not a finite number within ±1e30".
#include <initializer_list>
#include <string>
#include <utility>

#include "host/matrix3.h"
#include "host/mesh.h"
#include "host/paramblock.h"
#include "scene/graph/controller.h"

namespace scene {

// Empty when every number is a file number, else the first that is not:
// positions, then normals, then texture coordinates.
std::string meshNumberProblem(const Mesh& mesh);
// The object offset, then the static transform or every key.
std::string nodeNumberProblem(const Matrix3& offset, const Controller& controller);
// The float parameters, each named as the objects that refer to the block
// name it ("the parameter 'Min. Width' …"), or by its index when none does.
std::string paramNumberProblem(IParamBlock& pb);
// Named values of one record: "the radius of its cylinder …" for
// ({{"radius", r}, …}, "its cylinder").
std::string fieldsNumberProblem(std::initializer_list<std::pair<const char*, float>> fields, const std::string& of);

}  // namespace scene
