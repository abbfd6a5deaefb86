#pragma once
// The values of a scene description, one field at a time: reading checks each
// field's type and range and words every problem as one clause naming the
// field by its path within the node ("object.influence[0].vertexCount");
// writing turns the host's numbers into the shortest text that reads back
// as the same number.
#include <cstdint>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "host/matrix3.h"
#include "host/mesh.h"
#include "host/point3.h"
#include "host/quat.h"
#include "host/types.h"

namespace scene::json_form {

using nlohmann::json;

// A problem with one node (or with the document around the nodes), worded to
// follow "node 'name': ".
class Fault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
[[noreturn]] void fault(const std::string& what);

// "path.name", or "name" at the top.
std::string member(const std::string& path, const std::string& name);
// "path[i]"
std::string element(const std::string& path, size_t i);

// What v is, for messages: "a string", "a list", "null", ….
const char* kind(const json& v);

// An object whose fields are all among the names it was made with; any other
// field is a fault, so that a misspelt field is never silently ignored.
class Fields {
 public:
  Fields(const json& value, std::string path, std::initializer_list<const char*> names);
  // None when the field is absent.
  const json* find(const char* name) const;
  // A fault when the field is absent.
  const json& get(const char* name) const;
  std::string path(const char* name) const { return member(path_, name); }

 private:
  const json& value_;
  std::string path_;
};

const json& objectOf(const json& v, const std::string& path);
const json& arrayOf(const json& v, const std::string& path);
std::string text(const json& v, const std::string& path);
// A number finite and within ±1e30 (host/file_number.h).
float real(const json& v, const std::string& path);
// A whole number from min to max; a number written with a fraction part of 0 counts.
int64_t whole(const json& v, const std::string& path, int64_t min, int64_t max);
bool boolean(const json& v, const std::string& path);
// A flag stored as an integer: true and false are 1 and 0, a number is taken as it is.
int32_t flagInteger(const json& v, const std::string& path);
Point3 point(const json& v, const std::string& path);
// A texture coordinate [u, v].
UVVert uv(const json& v, const std::string& path);
// A unit quaternion [x, y, z, w], kept as written.
Quat rotation(const json& v, const std::string& path);
// Four rows of three.
Matrix3 matrix(const json& v, const std::string& path);
// A frame number as host ticks, rounded to the nearest tick.
TimeValue frameTicks(const json& v, const std::string& path);

// Writing. A number that is not finite within ±1e30 has no form that a
// description may hold: a fault naming path.
// JSON text is UTF-8; a name that is not has no form.
json textValue(const std::string& s, const std::string& path);
json realValue(float f, const std::string& path);
json pointValue(const Point3& p, const std::string& path);
json uvValue(const UVVert& t, const std::string& path);
json quatValue(const Quat& q, const std::string& path);
json matrixValue(const Matrix3& m, const std::string& path);
// Whole frames as an integer, else the fraction.
json frameValue(TimeValue ticks);
// The same for a number of frames that need not fall on a tick; -0 keeps its sign.
json frameNumberValue(double frames);
// 0 and 1 as false and true, any other integer as it is.
json flagValue(int32_t v);

}  // namespace scene::json_form
