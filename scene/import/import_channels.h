#pragma once
// The animations of a model file as the import reads them: which one is
// keyed, the span of each, and one channel's keys on a node's controller.
#include <assimp/anim.h>
#include <assimp/scene.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "host/interval.h"
#include "scene/graph/controller.h"
#include "scene/graph/scene.h"

namespace scene {

constexpr unsigned MAX_ANIMATION_CHANNELS = 1000000;
constexpr unsigned MAX_TRACK_KEYS = 10000000;
constexpr unsigned long long MAX_ANIMATION_KEYS = 50000000;

// The animations' names and spans in the file's own timing, in host frames;
// an animation without keys spans frame 0 to 0.
std::vector<SourceAnimation> animationSpans(const aiScene& s);

// The animation that choice names: its name or, failing that, its number
// as listed from 1; the first when choice is empty; none when the file has
// none. Refuses a choice that names no animation.
std::optional<unsigned> chooseAnimation(const aiScene& s, const std::string& choice);

// Keys of one animation channel, in host ticks, checked when made.
class ChannelKeys {
 public:
  ChannelKeys(const aiAnimation& anim, const aiNodeAnim& channel, unsigned long long& keysSoFar);

  // The first and the last key's time, of any track; none without keys.
  std::optional<std::pair<TimeValue, TimeValue>> span() const;
  // The keys, moved later by offset ticks, turned by turn (a rotation in
  // assimp's terms) when given. A track the channel leaves empty holds rest's
  // value from the first key on. range grows to every key's time.
  void addTo(Controller& c, const aiMatrix4x4& rest, TimeValue offset, const aiMatrix4x4* turn,
             Interval& range) const;

 private:
  template <class K>
  void checkTrack(unsigned n, const K* keys, unsigned long long& keysSoFar) const;
  TimeValue hostTime(double ticks) const;

  const aiAnimation& anim_;
  const aiNodeAnim& channel_;
  std::string label_;
};

// The channels of anim by node (first of each name, as assimp looks names
// up); a channel naming no node is passed over.
std::vector<const aiNodeAnim*> channelsByNode(const aiAnimation* anim, size_t nodeCount,
                                              const std::unordered_map<std::string, int>& byName);

// Sets position, rotation and scale keys at t from an affine matrix.
void setPoseKeys(Controller& c, TimeValue t, const aiMatrix4x4& local);

}  // namespace scene
