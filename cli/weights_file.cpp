#include "cli/weights_file.h"

#include <algorithm>
#include <charconv>
#include <string>

#include <nlohmann/json.hpp>

namespace cli {
namespace {

// The shortest text that reads back as the same float.
std::string number(float v) {
  char buf[32];
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

// A CSV field: quoted, with quotes doubled, when it holds a comma, a quote or a line break.
std::string field(const std::string& s) {
  if (s.find_first_of(",\"\r\n") == std::string::npos) return s;
  std::string out = "\"";
  for (char c : s) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  return out + "\"";
}

}  // namespace

std::string weightsJson(const SkinWeights& w) {
  nlohmann::ordered_json doc;
  doc["skelvaneWeights"] = 1;
  doc["skeletonObject"] = w.warp;
  doc["boundNode"] = w.boundNode;
  if (w.masterTime % TICKS_PER_FRAME == 0) doc["masterFrame"] = w.masterTime / TICKS_PER_FRAME;
  else doc["masterFrame"] = double(w.masterTime) / TICKS_PER_FRAME;
  doc["vertexCount"] = w.mesh.getNumVerts();
  nlohmann::ordered_json bones = nlohmann::ordered_json::array();
  for (const std::string& b : w.bones) bones.push_back(b.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(b));
  doc["bones"] = std::move(bones);
  nlohmann::ordered_json weights = nlohmann::ordered_json::array();
  for (const auto& vertex : w.shares) {
    nlohmann::ordered_json pairs = nlohmann::ordered_json::array();
    // The float's shortest text, so that the file reads back to the same float.
    for (const BoneShare& s : vertex) pairs.push_back({s.bone, std::stod(number(s.share))});
    weights.push_back(std::move(pairs));
  }
  doc["weights"] = std::move(weights);
  nlohmann::ordered_json excluded = nlohmann::ordered_json::array();
  for (const auto& list : w.excluded) excluded.push_back(list);
  doc["excluded"] = std::move(excluded);
  return doc.dump(1) + "\n";
}

std::string weightsCsv(const SkinWeights& w) {
  std::string out = "vertex,bone,weight,excluded\n";
  std::vector<size_t> nextExcluded(w.excluded.size(), 0);
  for (size_t v = 0; v < w.shares.size(); ++v) {
    // Bones in list order: the vertex's weights and its exclusions merged.
    for (size_t b = 0; b < w.bones.size(); ++b) {
      float share = 0;
      for (const BoneShare& s : w.shares[v])
        if (size_t(s.bone) == b) share = s.share;
      const auto& ex = w.excluded[b];
      size_t& at = nextExcluded[b];
      while (at < ex.size() && size_t(ex[at]) < v) ++at;
      const bool excluded = at < ex.size() && size_t(ex[at]) == v;
      if (share == 0 && !excluded) continue;
      out += std::to_string(v) + "," + field(w.bones[b]) + "," + number(share) + "," + (excluded ? "1" : "0") + "\n";
    }
  }
  return out;
}

}  // namespace cli
