/*
 * Looks for the first number in a record that isFileNumber rejects and words it as a clause; an
 * empty string means that all passed. The helpers build on each other: componentsProblem tests
 * floats and does the wording, the point, matrix and key helpers supply the field's name, and
 * listProblem walks a list until a check reports something. The public functions go through the
 * parts of a record in a fixed order and stop at the first problem. Nothing is thrown here; the
 * caller decides what a problem means.
 */
#include "scene/files/scenefile_numbers.h"

#include <span>
#include <type_traits>
#include <vector>

#include "host/file_number.h"
#include "scene/files/one_line.h"

namespace scene {
namespace {

// "the y of WHAT …" for the first component of values that is no file number;
// names holds one letter per component.
std::string componentsProblem(std::span<const float> values, const char* names, const std::string& what) {
  // names needs a letter for every value, as it is indexed alongside them: for {1, nan, 2} and
  // "xyz" the loop stops at i = 1 and names the y.
  for (size_t i = 0; i < values.size(); ++i) {
    if (!isFileNumber(values[i]))
      return std::string("the ") + names[i] + " of " + what + " " + fileNumberProblem(values[i]);
  }
  return {};
}

std::string pointProblem(const Point3& p, const std::string& what) {
  const float v[] = {p.x, p.y, p.z};
  return componentsProblem(v, "xyz", what);
}

std::string matrixProblem(const Matrix3& m, const std::string& what) {
  for (int r = 0; r < 4; ++r) {
    if (std::string p = pointProblem(m.GetRow(r), "row " + std::to_string(r) + " of " + what); !p.empty()) return p;
  }
  return {};
}

// check gets an element and its index as text and returns an empty string to go on. An empty list
// has no problem.
template <class List, class Check>
std::string listProblem(const List& list, Check check) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (std::string p = check(list[i], std::to_string(i)); !p.empty()) return p;
  }
  return {};
}

template <class T>
std::string keysProblem(const std::vector<Key<T>>& keys, const char* track) {
  return listProblem(keys, [&](const Key<T>& k, const std::string& i) {
    const std::string what = std::string(track) + " key " + i + " of its transform";
    // Quaternions have a fourth component, w, which pointProblem would not look at. The branch is
    // constexpr because k.value is a different type in each instantiation and the other branch
    // need not compile for it.
    if constexpr (std::is_same_v<T, Quat>) {
      const float v[] = {k.value.x, k.value.y, k.value.z, k.value.w};
      return componentsProblem(v, "xyzw", what);
    } else {
      return pointProblem(k.value, what);
    }
  });
}

}  // namespace

std::string meshNumberProblem(const Mesh& mesh) {
  std::string p = listProblem(mesh.verts, [](const Point3& v, const std::string& i) {
    return pointProblem(v, "vertex " + i + " of its mesh");
  });
  // Each later list is looked at only while p is empty, so an earlier problem is never
  // overwritten.
  if (p.empty())
    p = listProblem(mesh.normals, [](const Point3& n, const std::string& i) {
      return pointProblem(n, "normal " + i + " of its mesh");
    });
  if (p.empty())
    p = listProblem(mesh.uvs, [](const UVVert& t, const std::string& i) {
      const float v[] = {t.u, t.v};
      return componentsProblem(v, "uv", "texture coordinate " + i + " of its mesh");
    });
  return p;
}

std::string nodeNumberProblem(const Matrix3& offset, const Controller& controller) {
  std::string p = matrixProblem(offset, "its object offset");
  if (!p.empty()) return p;
  // A static controller has one transform, so its matrix at time 0 covers all times. A keyed one
  // is checked key by key instead, which lets the message name the track and the key.
  if (controller.isStatic()) return matrixProblem(controller.localTM(0), "its transform");
  p = keysProblem(controller.positionKeys(), "position");
  if (p.empty()) p = keysProblem(controller.rotationKeys(), "rotation");
  if (p.empty()) p = keysProblem(controller.scaleKeys(), "scale");
  return p;
}

std::string paramNumberProblem(IParamBlock& pb) {
  for (int i = 0; i < pb.NumParams(); ++i) {
    // Parameters of other types are passed over, so GetFloat is called for floats alone.
    if (pb.GetParameterType(i) != TYPE_FLOAT) continue;
    const float v = pb.GetFloat(i);
    if (isFileNumber(v)) continue;
    // The name is looked up only once a bad value is found. The dependents are asked in turn until
    // one has filled it in; if none does, the index stands in for it.
    GetParamName name;
    name.index = i;
    for (ReferenceMaker* m : pb.Dependents()) {
      if (name.name.empty()) askParamName(m, &pb, name);
    }
    return "the parameter " + (name.name.empty() ? std::to_string(i) : quote(name.name)) + " " + fileNumberProblem(v);
  }
  return {};
}

std::string fieldsNumberProblem(std::initializer_list<std::pair<const char*, float>> fields, const std::string& of) {
  for (const auto& [name, v] : fields) {
    if (!isFileNumber(v)) return std::string("the ") + name + " of " + of + " " + fileNumberProblem(v);
  }
  return {};
}

}  // namespace scene
