#pragma once
// A glTF model of one triangle whose positions come from a buffer the test
// names by URI, and the two sets of positions the tests tell apart: the
// ones a model may reach and the ones of a file it must not.
#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace gltftest {

using Positions = std::array<float, 9>;

inline constexpr Positions REACHABLE = {1.5f, 2.5f, 3.5f, 4.5f, 5.5f, 6.5f, 7.5f, 8.5f, 9.25f};
inline constexpr Positions FORBIDDEN = {111, 222, 333, 444, 555, 666, 777, 888, 999};

inline std::string bytes(const Positions& p) { return std::string(reinterpret_cast<const char*>(p.data()), sizeof p); }

inline std::string base64(const std::string& in) {
  static constexpr char DIGITS[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (size_t i = 0; i < in.size(); i += 3) {
    const size_t n = std::min<size_t>(3, in.size() - i);
    uint32_t group = 0;
    for (size_t k = 0; k < 3; ++k) group = group << 8 | (k < n ? static_cast<uint8_t>(in[i + k]) : 0u);
    for (size_t k = 0; k < 4; ++k) out += k <= n ? DIGITS[group >> (18 - 6 * k) & 63] : '=';
  }
  return out;
}

inline std::string dataUri(const Positions& p) { return "data:application/octet-stream;base64," + base64(bytes(p)); }

// The document's JSON; with an image (a texture of the triangle's material)
// at imageUri when one is given.
inline std::string triangleGltf(const std::string& bufferUri, const std::string& imageUri = {}) {
  nlohmann::json doc = {
      {"asset", {{"version", "2.0"}}},
      {"scene", 0},
      {"scenes", {{{"nodes", {0}}}}},
      {"nodes", {{{"mesh", 0}, {"name", "triangle"}}}},
      {"meshes", {{{"primitives", {{{"attributes", {{"POSITION", 0}}}}}}}}},
      {"buffers", {{{"uri", bufferUri}, {"byteLength", sizeof(Positions)}}}},
      {"bufferViews", {{{"buffer", 0}, {"byteLength", sizeof(Positions)}}}},
      {"accessors", {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}}}},
  };
  if (!imageUri.empty()) {
    doc["images"] = {{{"uri", imageUri}}};
    doc["textures"] = {{{"source", 0}}};
    doc["materials"] = {{{"pbrMetallicRoughness", {{"baseColorTexture", {{"index", 0}}}}}}};
    doc["meshes"][0]["primitives"][0]["material"] = 0;
  }
  return doc.dump();
}

// The same document as a binary glTF: the header and the JSON chunk alone,
// the buffer staying where its URI says.
inline std::string asGlb(std::string json) {
  while (json.size() % 4) json += ' ';
  const auto word = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  return "glTF" + word(2) + word(static_cast<uint32_t>(20 + json.size())) + word(static_cast<uint32_t>(json.size())) +
         "JSON" + json;
}

}  // namespace gltftest
