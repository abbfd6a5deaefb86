/*
 * Lists a file's animations with their spans, picks one by name or number, and turns its channels
 * into keys on node controllers. The listing is lenient: it passes over missing channels, null
 * tracks and times that are not finite. ChannelKeys is strict: its constructor checks every count,
 * time and value through refuse, so span and addTo walk the tracks without testing them again. It
 * holds references to the animation and channel, which must outlive it. One running key total,
 * passed by reference from channel to channel, limits the animation as a whole.
 */
#include "scene/import/import_channels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "scene/files/one_line.h"
#include "scene/import/assimp_convert.h"
#include "scene/import/import_refusal.h"

namespace scene {
namespace {

// ChannelKeys accepts a quaternion of any length above 1e-6, so it is brought to unit length here
// before it reaches a controller.
Quat hostRotation(aiQuaternion q) {
  Quat r = toQuat(q);
  r.Normalize();
  return r;
}

// The span of one track in host frames, widening lo and hi.
template <class K>
void widen(const K* keys, unsigned n, double rate, double& lo, double& hi, bool& any) {
  if (!keys) return;
  for (unsigned k = 0; k < n; ++k) {
    const double f = keys[k].mTime / rate * TICKS_PER_SECOND / TICKS_PER_FRAME;
    // A NaN taken as the first time would stay in lo and hi, since every comparison with it is
    // false.
    if (!std::isfinite(f)) continue;
    // The first finite time replaces the initial span instead of joining it; otherwise keys at
    // frames 10 to 20 would be listed as 0 to 20.
    lo = any ? std::min(lo, f) : f;
    hi = any ? std::max(hi, f) : f;
    any = true;
  }
}

}  // namespace

std::vector<SourceAnimation> animationSpans(const aiScene& s) {
  std::vector<SourceAnimation> out;
  if (s.mNumAnimations > 0 && !s.mAnimations) refuse("the file has a broken list of animations");
  for (unsigned a = 0; a < s.mNumAnimations; ++a) {
    const aiAnimation* anim = s.mAnimations[a];
    if (!anim) refuse("the file has a missing animation");
    SourceAnimation span;
    span.name = text(anim->mName);
    if (anim->mNumChannels > MAX_ANIMATION_CHANNELS || (anim->mNumChannels > 0 && !anim->mChannels))
      refuse("animation " + count(a + 1) + " has a broken list of channels");
    // A rate of zero, below zero or not finite cannot divide a key time, so the default stands in.
    // At a rate of 25, a key at 50 lies two seconds in.
    const double rate = anim->mTicksPerSecond > 0 && std::isfinite(anim->mTicksPerSecond)
                            ? anim->mTicksPerSecond
                            : DEFAULT_ANIMATION_TICKS_PER_SECOND;
    bool any = false;
    // These refer into span, so the tracks of all channels widen one shared range, and span may be
    // moved into the list only after the last of them.
    double& lo = span.firstFrame;
    double& hi = span.lastFrame;
    for (unsigned c = 0; c < anim->mNumChannels; ++c) {
      const aiNodeAnim* ch = anim->mChannels[c];
      if (!ch) continue;
      // The count is clamped, not refused, so an overlong track is listed by its first
      // MAX_TRACK_KEYS keys.
      widen(ch->mPositionKeys, std::min(ch->mNumPositionKeys, MAX_TRACK_KEYS), rate, lo, hi, any);
      widen(ch->mRotationKeys, std::min(ch->mNumRotationKeys, MAX_TRACK_KEYS), rate, lo, hi, any);
      widen(ch->mScalingKeys, std::min(ch->mNumScalingKeys, MAX_TRACK_KEYS), rate, lo, hi, any);
    }
    out.push_back(std::move(span));
  }
  return out;
}

std::optional<unsigned> chooseAnimation(const aiScene& s, const std::string& choice) {
  if (s.mNumAnimations == 0 || !s.mAnimations) {
    if (!choice.empty()) refuse("it holds no animation, so none can be chosen");
    return std::nullopt;
  }
  if (choice.empty()) return 0u;
  // Names go before numbers: with a first animation named "2", the choice "2" gives index 0, not
  // 1. Of equal names the first wins.
  for (unsigned a = 0; a < s.mNumAnimations; ++a)
    if (s.mAnimations[a] && text(s.mAnimations[a]->mName) == choice) return a;
  char* end = nullptr;
  const unsigned long n = std::strtoul(choice.c_str(), &end, 10);
  // strtoul also takes leading blanks and signs, so the first character must be a digit, and the
  // end test turns away "2x". In a file of three, "3" gives index 2, while "0" and "4" are
  // refused.
  if (end && *end == '\0' && choice[0] >= '0' && choice[0] <= '9' && n >= 1 && n <= s.mNumAnimations)
    return static_cast<unsigned>(n - 1);
  refuse("it holds no animation named or numbered " + quote(choice) + " (it holds " + count(s.mNumAnimations) +
         (s.mNumAnimations == 1 ? " animation" : " animations") + ", numbered from 1)");
}

ChannelKeys::ChannelKeys(const aiAnimation& anim, const aiNodeAnim& channel, unsigned long long& keysSoFar)
    : anim_(anim), channel_(channel), label_("the animation of node " + quote(text(channel.mNodeName))) {
  // These come before the loops over values, which rely on the counts and pointers having been
  // checked.
  checkTrack(channel.mNumPositionKeys, channel.mPositionKeys, keysSoFar);
  checkTrack(channel.mNumRotationKeys, channel.mRotationKeys, keysSoFar);
  checkTrack(channel.mNumScalingKeys, channel.mScalingKeys, keysSoFar);
  for (unsigned k = 0; k < channel.mNumPositionKeys; ++k)
    if (!isFinite(channel.mPositionKeys[k].mValue))
      refuse("position key " + count(k) + " of " + label_ + " is not finite");
  for (unsigned k = 0; k < channel.mNumRotationKeys; ++k) {
    const aiQuaternion& q = channel.mRotationKeys[k].mValue;
    // Summed in double so that large float components do not overflow when squared. A quaternion
    // of almost no length has no direction to normalize and is refused below.
    const double lengthSquared = double(q.w) * q.w + double(q.x) * q.x + double(q.y) * q.y + double(q.z) * q.z;
    if (!isFinite(q) || !(lengthSquared > 1e-12))
      refuse("rotation key " + count(k) + " of " + label_ + " is not a rotation");
  }
  for (unsigned k = 0; k < channel.mNumScalingKeys; ++k)
    if (!isFinite(channel.mScalingKeys[k].mValue))
      refuse("scale key " + count(k) + " of " + label_ + " is not finite");
}

template <class K>
void ChannelKeys::checkTrack(unsigned n, const K* keys, unsigned long long& keysSoFar) const {
  if (n > MAX_TRACK_KEYS) refuse(label_ + " has a track of more than " + count(MAX_TRACK_KEYS) + " keys");
  if (n > 0 && !keys) refuse(label_ + " has a broken list of keys");
  // Five full tracks of 10000000 keys just reach the limit of 50000000; one key more is refused.
  keysSoFar += n;
  if (keysSoFar > MAX_ANIMATION_KEYS) refuse("the animation holds more than " + count(MAX_ANIMATION_KEYS) + " keys");
  // The converted times are dropped; the calls are made for their refusal, so that a bad time is
  // found before any key is set.
  for (unsigned k = 0; k < n; ++k) hostTime(keys[k].mTime);
}

TimeValue ChannelKeys::hostTime(double ticks) const {
  TimeValue t = 0;
  if (!toHostTicks(ticks, anim_.mTicksPerSecond, t)) refuse(label_ + " has a key at a time out of range");
  return t;
}

// Looks at every key rather than the ends of each track, so the keys need not be in time order.
std::optional<std::pair<TimeValue, TimeValue>> ChannelKeys::span() const {
  std::optional<std::pair<TimeValue, TimeValue>> out;
  auto take = [&](double ticks) {
    const TimeValue t = hostTime(ticks);
    out = out ? std::make_pair(std::min(out->first, t), std::max(out->second, t)) : std::make_pair(t, t);
  };
  for (unsigned k = 0; k < channel_.mNumPositionKeys; ++k) take(channel_.mPositionKeys[k].mTime);
  for (unsigned k = 0; k < channel_.mNumRotationKeys; ++k) take(channel_.mRotationKeys[k].mTime);
  for (unsigned k = 0; k < channel_.mNumScalingKeys; ++k) take(channel_.mScalingKeys[k].mTime);
  return out;
}

void ChannelKeys::addTo(Controller& c, const aiMatrix4x4& rest, TimeValue offset, const aiMatrix4x4* turn,
                        Interval& range) const {
  aiQuaternion turnRotation;
  if (turn) turnRotation = aiQuaternion(aiMatrix3x3(*turn));
  // Gives a key's moved time and grows range in the same step, so each key set through it is
  // counted in range.
  auto at = [&](double ticks) {
    // The caller keeps the last key plus the offset below the largest time.
    const TimeValue t = static_cast<TimeValue>(int64_t(hostTime(ticks)) + offset);
    range = range.Empty() ? Interval(t, t) : Interval(std::min(range.Start(), t), std::max(range.End(), t));
    return t;
  };
  for (unsigned k = 0; k < channel_.mNumPositionKeys; ++k) {
    aiVector3D p = channel_.mPositionKeys[k].mValue;
    // Positions take the whole matrix and rotations its rotation part, multiplied from the left;
    // scale keys stay as they are.
    if (turn) p = *turn * p;
    c.setPositionKey(at(channel_.mPositionKeys[k].mTime), toPoint3(p));
  }
  for (unsigned k = 0; k < channel_.mNumRotationKeys; ++k) {
    aiQuaternion q = channel_.mRotationKeys[k].mValue;
    if (turn) q = turnRotation * q;
    c.setRotationKey(at(channel_.mRotationKeys[k].mTime), hostRotation(q));
  }
  for (unsigned k = 0; k < channel_.mNumScalingKeys; ++k)
    c.setScaleKey(at(channel_.mScalingKeys[k].mTime), toPoint3(channel_.mScalingKeys[k].mValue));

  const auto keys = span();
  // With a first key of any track at tick 320 and an offset of 160, an empty track gets its single
  // key at 480. Without any keys it goes at offset, and range is left alone. turn is not applied
  // to rest.
  const TimeValue from = keys ? static_cast<TimeValue>(int64_t(keys->first) + offset) : offset;
  aiVector3D restScale, restPosition;
  aiQuaternion restRotation;
  rest.Decompose(restScale, restRotation, restPosition);
  if (channel_.mNumPositionKeys == 0) c.setPositionKey(from, toPoint3(restPosition));
  if (channel_.mNumRotationKeys == 0) c.setRotationKey(from, hostRotation(restRotation));
  if (channel_.mNumScalingKeys == 0) c.setScaleKey(from, toPoint3(restScale));
}

std::vector<const aiNodeAnim*> channelsByNode(const aiAnimation* anim, size_t nodeCount,
                                              const std::unordered_map<std::string, int>& byName) {
  std::vector<const aiNodeAnim*> out(nodeCount, nullptr);
  if (!anim || anim->mNumChannels == 0) return out;
  if (anim->mNumChannels > MAX_ANIMATION_CHANNELS || !anim->mChannels)
    refuse("the animation has a broken list of channels");
  for (unsigned c = 0; c < anim->mNumChannels; ++c) {
    const aiNodeAnim* channel = anim->mChannels[c];
    if (!channel) refuse("the animation has a missing channel");
    auto it = byName.find(text(channel->mNodeName));
    // The indices in byName must be below nodeCount. A second channel for the same node is
    // ignored.
    if (it != byName.end() && !out[it->second]) out[it->second] = channel;
  }
  return out;
}

void setPoseKeys(Controller& c, TimeValue t, const aiMatrix4x4& local) {
  aiVector3D scale, position;
  aiQuaternion rotation;
  // The matrix is split into three tracks, which have no place for shear.
  local.Decompose(scale, rotation, position);
  c.setPositionKey(t, toPoint3(position));
  c.setRotationKey(t, hostRotation(rotation));
  c.setScaleKey(t, toPoint3(scale));
}

}  // namespace scene
