#pragma once
// A node's space-warp pipeline: the base object turned into a private
// triangle-mesh object, run through the bound modifiers in order, and the
// result kept with its validity until time or the scene moves on.
#include <cstdint>
#include <vector>

#include "host/interval.h"
#include "host/matrix3.h"
#include "host/object.h"

namespace scene {

class Pipeline {
 public:
  Pipeline() = default;
  Pipeline(const Pipeline&) = delete;
  Pipeline& operator=(const Pipeline&) = delete;
  ~Pipeline();

  // Whether the kept result answers an evaluation at t in that scene generation.
  bool holds(TimeValue t, uint64_t generation) const {
    return kept_ && generation_ == generation && valid_.InInterval(t);
  }
  const ObjectState& state() const { return state_; }
  // The milliseconds the last run spent in its modifiers: what of an
  // evaluation's time is the bindings' rather than the host's.
  double modifierMs() const { return modifierMs_; }
  Interval validity() const { return valid_; }

  // Evaluates base with object transformation tm through the modifiers. The
  // base object is never handed to a modifier: it is converted or copied first.
  // The list is read by index at every step, so it may shrink while the modifiers run.
  const ObjectState& run(TimeValue t, Object* base, const Matrix3& tm, Interval tmValid,
                         const std::vector<Modifier*>& mods, INode* node, uint64_t generation);

 private:
  // Makes o, a new object of the pipeline's own, the state's object; the
  // object the pipeline owned before goes.
  void adopt(Object* o);
  void release();
  // The base object converted to a triangle mesh: into the previous result's
  // object when the conversion is a plain copy of a mesh the base holds, so
  // that its arrays, already of that size, take the copy without new memory;
  // through the base's own conversion otherwise. Either way the result reads
  // the base's faces until a modifier changes them, and its points too when
  // sharePoints: the modifiers replace the array rather than write into it.
  void convert(TimeValue t, Object* evaluated, TriObject* previous, bool sharePoints);

  ObjectState state_;
  Object* owned_ = nullptr;
  Interval valid_ = NEVER;
  uint64_t generation_ = 0;
  bool kept_ = false;
  double modifierMs_ = 0;
};

}  // namespace scene
