#pragma once
// The controllers of an import's nodes: the file's transformations, the bind
// pose at frame 0 where the file skins meshes, and the keyed animation after
// it, with the turn that stands a y-up file on z.
#include <assimp/scene.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "scene/graph/controller.h"
#include "scene/import/asset_import.h"
#include "scene/import/import_channels.h"
#include "scene/import/import_nodes.h"
#include "scene/import/import_skins.h"
#include "scene/import/skin_pose.h"

namespace scene {

// A static controller holding m.
Controller staticController(const Matrix4d& m);
Matrix4d inverse(Matrix4d m);

// What the posing tells the import besides the controllers.
struct PosingOutcome {
  ImportRecord record;  // but for the file's name
  Interval animationRange = NEVER;
};

class Posing {
 public:
  Posing(const aiScene& s, const std::vector<FlatNode>& flat, const std::unordered_map<std::string, int>& byName,
         const FileSkins& skins, const ImportOptions& o, const std::string& path, PosingOutcome& out);

  const BindPose& pose() const { return pose_; }
  const std::vector<Controller>& controllers() const { return controllers_; }
  // Whether the node's place in the world changes with time.
  bool moves(size_t i) const { return moves_[i]; }
  bool animated(size_t i) const { return channels_[i] != nullptr; }

 private:
  void makeControllers();

  const std::vector<FlatNode>& flat_;
  PosingOutcome& out_;
  std::vector<Matrix4d> restLocal_;
  bool turned_ = false;
  aiMatrix4x4 turnFloat_;
  BindPose pose_;
  bool skinned_ = false;
  std::vector<const aiNodeAnim*> channels_;
  std::vector<std::optional<ChannelKeys>> keys_;
  std::optional<TimeValue> firstKey_, lastKey_;
  std::vector<Controller> controllers_;
  std::vector<bool> moves_;
};

}  // namespace scene
