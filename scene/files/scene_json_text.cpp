// The layout of a written description: a list or object that fits on a line
// stays on one (a vertex, a face, a small node), anything longer puts each
// element on its own line. Fields come in the order the documentation gives
// them, not alphabetically, so that "name" and "type" lead.
#include <algorithm>
#include <string_view>
#include <vector>

#include "scene/files/scene_json.h"

namespace scene {
namespace {

using nlohmann::json;

constexpr size_t LINE_WIDTH = 120;
constexpr int INDENT = 2;

constexpr std::string_view FIELD_ORDER[] = {
    "skelvane",     "framesPerSecond", "import",       "nodes",       "name",         "bone",
    "parent",       "hidden",          "frozen",       "frame",       "transform",    "offset",
    "object",       "warps",           "type",         "matrix",      "position",     "rotation",
    "scale",        "keys",            "file",         "upAxis",      "animations",   "firstFrame",
    "lastFrame",    "keyedAnimation",  "frameOffset",  "bindFrame",   "keyedInScene", "vertices",
    "faces",        "edges",           "smoothing",    "normals",     "uvs",          "length",
    "width",        "height",          "radius",       "lengthSegs",  "widthSegs",    "heightSegs",
    "sides",        "params",          "off",          "masterFrame", "minWidth",     "falloffFlag",
    "falloff",      "strengthFlag",    "strength",     "selected",    "vertexCount",  "faceCount",
    "attributes",   "excluded",        "bones",        "boundNode",   "influence",    "skin"};

size_t rank(const std::string& key) {
  const auto it = std::find(std::begin(FIELD_ORDER), std::end(FIELD_ORDER), key);
  return static_cast<size_t>(it - std::begin(FIELD_ORDER));
}

std::vector<json::const_iterator> ordered(const json& object) {
  std::vector<json::const_iterator> fields;
  for (auto it = object.begin(); it != object.end(); ++it) fields.push_back(it);
  std::stable_sort(fields.begin(), fields.end(),
                   [](const auto& a, const auto& b) { return rank(a.key()) < rank(b.key()); });
  return fields;
}

// The one-line form of v appended to out; false, with out cut back, once it
// grows beyond budget, so long lists are never laid out in full on one line.
bool oneLine(const json& v, std::string& out, size_t budget) {
  const size_t start = out.size();
  if (v.is_object()) {
    out += '{';
    bool first = true;
    for (const auto& it : ordered(v)) {
      if (!first) out += ", ";
      first = false;
      out += json(it.key()).dump() + ": ";
      if (!oneLine(it.value(), out, budget) || out.size() > budget) return out.resize(start), false;
    }
    out += '}';
  } else if (v.is_array()) {
    out += '[';
    for (size_t i = 0; i < v.size(); ++i) {
      if (i > 0) out += ", ";
      if (!oneLine(v[i], out, budget) || out.size() > budget) return out.resize(start), false;
    }
    out += ']';
  } else {
    out += v.dump();
  }
  if (out.size() > budget) return out.resize(start), false;
  return true;
}

void layOut(const json& v, int indent, size_t column, std::string& out) {
  const size_t width = column < LINE_WIDTH ? LINE_WIDTH - column : 0;
  if (!v.is_structured() || v.empty()) {
    out += v.dump();
    return;
  }
  if (oneLine(v, out, out.size() + width)) return;
  const std::string inner(size_t(indent + INDENT), ' ');
  if (v.is_object()) {
    out += "{\n";
    const auto fields = ordered(v);
    for (size_t i = 0; i < fields.size(); ++i) {
      const std::string key = json(fields[i].key()).dump() + ": ";
      out += inner + key;
      layOut(fields[i].value(), indent + INDENT, inner.size() + key.size(), out);
      out += i + 1 < fields.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(indent), ' ') + "}";
  } else if (std::none_of(v.begin(), v.end(), [](const json& e) { return e.is_structured(); })) {
    // A long list of numbers (vertex indices, say) fills its lines.
    out += "[\n" + inner;
    size_t line = inner.size();
    for (size_t i = 0; i < v.size(); ++i) {
      const std::string item = v[i].dump() + (i + 1 < v.size() ? "," : "");
      if (line > inner.size() && line + 1 + item.size() > LINE_WIDTH) {
        out += "\n" + inner;
        line = inner.size();
      } else if (line > inner.size()) {
        out += ' ';
        ++line;
      }
      out += item;
      line += item.size();
    }
    out += "\n" + std::string(size_t(indent), ' ') + "]";
  } else {
    out += "[\n";
    for (size_t i = 0; i < v.size(); ++i) {
      out += inner;
      layOut(v[i], indent + INDENT, inner.size(), out);
      out += i + 1 < v.size() ? ",\n" : "\n";
    }
    out += std::string(size_t(indent), ' ') + "]";
  }
}

}  // namespace

std::string sceneJsonText(const json& description) {
  std::string out;
  layOut(description, 0, 0, out);
  out += '\n';
  return out;
}

}  // namespace scene
