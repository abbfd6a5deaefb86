/*
 * Decides whether a bake is complete and describes its result. checkBake walks the planned files
 * frame by frame and collects sizes and digests, along with the frames that lack something;
 * frameList turns those frames into words. manifestText lists the collected files as JSON, and
 * manifestPath names the place for it beside the output.
 */
#include "cli/farm_check.h"

#include <filesystem>

#include <nlohmann/json.hpp>

#include "cli/sha256.h"
#include "scene/files/one_line.h"

namespace cli {

BakeCheck checkBake(const DeformOutputs& plan) {
  BakeCheck c;
  // Frames form the outer loop, so missing gets each planned frame at most once and in the plan's
  // order, however many nodes lack their file.
  for (size_t i = 0; i < plan.times.size(); ++i) {
    const int frame = plan.times[i].frame.value_or(0);
    bool whole = true;
    for (size_t k = 0; k < plan.nodes.size(); ++k) {
      const std::string& path = plan.paths[k][i];
      std::error_code ec;
      if (!std::filesystem::is_regular_file(path, ec)) {
        whole = false;
        continue;
      }
      std::string why;
      const std::optional<std::string> digest = sha256OfFile(path, why);
      const uintmax_t size = std::filesystem::file_size(path, ec);
      if (!digest || ec) {
        // Only the first read failure is kept, but the frame of every unreadable file still counts
        // as missing. The reason comes from why when hashing failed, and from ec when only the
        // size did.
        if (c.error.empty()) c.error = "cannot read " + scene::quote(path) + ": " + (digest ? ec.message() : why);
        whole = false;
        continue;
      }
      c.files.push_back({frame, plan.nodes[k]->GetName(), path, size, *digest});
    }
    if (!whole) c.missing.push_back(frame);
  }
  return c;
}

std::string frameList(const std::vector<int>& frames) {
  std::vector<std::string> spans;
  for (size_t i = 0; i < frames.size();) {
    // Stretches j over a run of consecutive numbers, so the list must be ascending: 3, 7, 8, 9, 12
    // gives the spans "3", "7 to 9" and "12". An empty list gives an empty text.
    size_t j = i;
    while (j + 1 < frames.size() && frames[j + 1] == frames[j] + 1) ++j;
    spans.push_back(i == j ? std::to_string(frames[i])
                           : std::to_string(frames[i]) + " to " + std::to_string(frames[j]));
    i = j + 1;
  }
  std::string out;
  for (size_t i = 0; i < spans.size(); ++i)
    out += (i == 0 ? "" : i + 1 == spans.size() ? " and " : ", ") + spans[i];
  return out;
}

// Only the last extension is dropped: "bake/arm.v2.obj" gives "bake/arm.v2.manifest.json".
std::string manifestPath(const std::string& out) {
  const std::filesystem::path p(out);
  return (p.parent_path() / (p.stem().string() + ".manifest.json")).string();
}

std::string manifestText(const std::string& scenePath, const FrameRange& range, const std::vector<BakedFile>& files) {
  // The ordered type keeps keys as inserted, where the plain json type would sort them by name.
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  uintmax_t bytes = 0;
  for (const BakedFile& f : files) {
    list.push_back({{"frame", f.frame},
                    {"node", f.node},
                    {"file", std::filesystem::path(f.path).filename().string()},
                    {"size", f.size},
                    {"sha256", f.sha256}});
    bytes += f.size;
  }
  const nlohmann::ordered_json m = {{"scene", scenePath},
                            {"frames", {{"first", range.first}, {"last", range.last}}},
                            {"count", files.size()},
                            {"bytes", bytes},
                            {"files", list}};
  // Names from a scene need not be UTF-8; the manifest keeps their bytes readable.
  return m.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

}  // namespace cli
