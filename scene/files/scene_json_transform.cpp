/*
 * Converts a node's transform and offset between JSON and the controller or matrix the scene uses.
 * Reading chooses the form by the fields present: "keys" leads to separate position, rotation and
 * scale tracks, anything else to one static matrix, given whole or composed from parts. Fields of
 * two different forms side by side are a fault, so neither silently wins. Writing knows only the
 * matrix and the keys, so a transform given in parts comes back as a matrix.
 */
#include "scene/files/scene_json_transform.h"

#include <map>
#include <set>

#include "scene/files/one_line.h"
#include "scene/files/scene_json_fields.h"

namespace scene::json_form {
namespace {

// Scale, then rotation, then translation, as a keyed controller composes them.
Matrix3 composeStatic(const Fields& f) {
  // Starting from the identity, a part left out changes nothing. Each factor multiplied on the
  // right acts after those before it: scale 2 with position (10, 0, 0) takes the point (1, 0, 0)
  // to (12, 0, 0), not (22, 0, 0).
  Matrix3 m(true);
  if (const json* s = f.find("scale")) m = m * ScaleMatrix(point(*s, f.path("scale")));
  if (const json* r = f.find("rotation")) m = m * rotation(*r, f.path("rotation")).ToMatrix();
  if (const json* p = f.find("position")) m = m * TransMatrix(point(*p, f.path("position")));
  return m;
}

Matrix3 readStatic(const Fields& f) {
  if (const json* m = f.find("matrix")) {
    for (const char* other : {"position", "rotation", "scale"}) {
      if (f.find(other)) fault(quote(f.path(other)) + " cannot stand beside " + quote(f.path("matrix")));
    }
    return matrix(*m, f.path("matrix"));
  }
  return composeStatic(f);
}

// Which key gave each track a key at each time, so a second one is caught.
using TrackTimes = std::map<TimeValue, std::string>;

// emplace leaves an existing entry as it is, so it->second still names the element that came
// first.
void claim(TrackTimes& track, TimeValue t, const std::string& key, const char* what) {
  const auto [it, fresh] = track.emplace(t, key);
  if (!fresh)
    fault(quote(key) + " gives a second " + what + " key at frame " + frameValue(t).dump() + " (the first is in " +
          quote(it->second) + ")");
}

// Each track has its own set of times, so frame 5 may appear in two elements if one gives a
// position and the other a rotation; two positions at frame 5 fault. The elements need not be in
// order of time for this check.
Controller readKeys(const json& v, const std::string& path) {
  Controller c;
  TrackTimes positions, rotations, scales;
  const json& keys = arrayOf(v, path);
  for (size_t i = 0; i < keys.size(); ++i) {
    const std::string at = element(path, i);
    const Fields k(keys[i], at, {"frame", "position", "rotation", "scale"});
    const TimeValue t = frameTicks(k.get("frame"), k.path("frame"));
    if (!k.find("position") && !k.find("rotation") && !k.find("scale"))
      fault(quote(at) + " gives none of 'position', 'rotation' and 'scale'");
    if (const json* p = k.find("position")) {
      // Claimed before the key is set, so a duplicate faults instead of replacing the earlier key.
      claim(positions, t, at, "position");
      c.setPositionKey(t, point(*p, k.path("position")));
    }
    if (const json* r = k.find("rotation")) {
      claim(rotations, t, at, "rotation");
      c.setRotationKey(t, rotation(*r, k.path("rotation")));
    }
    if (const json* s = k.find("scale")) {
      claim(scales, t, at, "scale");
      c.setScaleKey(t, point(*s, k.path("scale")));
    }
  }
  return c;
}

}  // namespace

Controller readTransform(const json& v, const std::string& path) {
  const Fields f(v, path, {"matrix", "position", "rotation", "scale", "keys"});
  if (const json* keys = f.find("keys")) {
    for (const char* other : {"matrix", "position", "rotation", "scale"}) {
      if (f.find(other)) fault(quote(f.path(other)) + " cannot stand beside " + quote(f.path("keys")));
    }
    return readKeys(*keys, f.path("keys"));
  }
  return Controller(readStatic(f));
}

Matrix3 readOffset(const json& v, const std::string& path) {
  return readStatic(Fields(v, path, {"matrix", "position", "rotation", "scale"}));
}

json transformValue(const Controller& c, const std::string& path) {
  if (c.isStatic()) return offsetValue(c.localTM(0), path);
  // The set merges the times of the three tracks, sorted and without repeats, so each becomes one
  // element of "keys".
  std::set<TimeValue> times;
  for (const auto& k : c.positionKeys()) times.insert(k.time);
  for (const auto& k : c.rotationKeys()) times.insert(k.time);
  for (const auto& k : c.scaleKeys()) times.insert(k.time);
  if (times.empty()) return nullptr;
  json keys = json::array();
  // The three iterators advance in step with the sorted times, which needs every track to be in
  // ascending order with no time repeated; a key out of order would hold up the rest of its track.
  // Positions at 0 and 10 with a rotation at 10 give two elements, the second holding both.
  auto p = c.positionKeys().begin();
  auto r = c.rotationKeys().begin();
  auto s = c.scaleKeys().begin();
  for (TimeValue t : times) {
    const std::string at = element(member(path, "keys"), keys.size());
    json key = {{"frame", frameValue(t)}};
    if (p != c.positionKeys().end() && p->time == t) key["position"] = pointValue((p++)->value, member(at, "position"));
    if (r != c.rotationKeys().end() && r->time == t) key["rotation"] = quatValue((r++)->value, member(at, "rotation"));
    if (s != c.scaleKeys().end() && s->time == t) key["scale"] = pointValue((s++)->value, member(at, "scale"));
    keys.push_back(std::move(key));
  }
  return {{"keys", std::move(keys)}};
}

json offsetValue(const Matrix3& offset, const std::string& path) {
  // transformValue returns this result for a static controller, so an identity transform is left
  // out just as an identity offset is.
  if (offset == Matrix3(true)) return nullptr;
  return {{"matrix", matrixValue(offset, member(path, "matrix"))}};
}

}  // namespace scene::json_form
