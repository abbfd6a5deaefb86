#include "scene/graph/pipeline.h"

#include <chrono>

#include <tbb/global_control.h>
#include <tbb/task_group.h>

#include "scene/graph/array_copy.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/primitive_object.h"

namespace scene {
namespace {

// The mesh whose copy a base object's conversion to a triangle mesh is, for
// the classes whose conversion is exactly a new TriObject holding that copy.
const Mesh* copiedByConversion(Object* o) {
  if (auto* primitive = dynamic_cast<PrimitiveObject*>(o)) return &primitive->mesh();
  if (auto* editable = dynamic_cast<EditableMesh*>(o)) return &editable->mesh;
  return nullptr;
}

// Whether every modifier that will run uses and changes the points alone and
// takes a triangle mesh as it is: then none of them looks at the faces, and
// their copy may run beside them.
bool pointsAlone(const std::vector<Modifier*>& mods) {
  // On one thread there is nothing to run beside them.
  if (tbb::global_control::active_value(tbb::global_control::max_allowed_parallelism) <= 1) return false;
  bool any = false;
  for (Modifier* mod : mods) {
    if (!mod || mod->TestFlag(MOD_DISABLED)) continue;
    const ChannelMask used = mod->ChannelsUsed();
    if (used == 0 || (used & ~GEOM_CHANNEL) != 0 || mod->ChannelsChanged() != GEOM_CHANNEL ||
        mod->InputType() != triObjectClassID)
      return false;
    any = true;
  }
  return any;
}

Object* copyOf(Object* o) {
  RemapDir remap;
  return dynamic_cast<Object*>(o->Clone(remap));
}

}  // namespace

Pipeline::~Pipeline() { release(); }

void Pipeline::release() {
  if (owned_) owned_->DeleteThis();
  owned_ = nullptr;
  state_ = ObjectState();
  kept_ = false;
}

void Pipeline::adopt(Object* o) {
  if (owned_) owned_->DeleteThis();
  owned_ = o;
  state_.obj = o;
}

// The copy of a new result's faces on another thread, waited for before the
// result is handed out, and on the way out whatever happens.
class Pipeline::FacesCopy {
 public:
  ~FacesCopy() {
    if (!pending_) return;
    try {
      group_.wait();
    } catch (...) {
    }
  }
  void start(Mesh& to, const Mesh& from) {
    pending_ = true;
    group_.run([&to, &from] { to.faces = from.faces; });
  }
  void wait() {
    if (!pending_) return;
    pending_ = false;
    group_.wait();
  }

 private:
  tbb::task_group group_;
  bool pending_ = false;
};

void Pipeline::convert(TimeValue t, Object* evaluated, TriObject* previous, uint64_t generation,
                       FacesCopy* alongside) {
  const bool sameFaces = facesOf_ == evaluated && facesAt_ == generation;
  facesOf_ = nullptr;
  const Mesh* source = copiedByConversion(evaluated);
  if (source && previous) {
    Mesh& mesh = previous->mesh;
    if (sameFaces && mesh.faces.size() == source->faces.size()) {
      copyArray(mesh.verts, source->verts);
      copyArray(mesh.normals, source->normals);
      copyArray(mesh.uvs, source->uvs);
    } else {
      mesh = *source;
    }
    previous->SetChannelValidity(TOPO_CHAN_NUM, FOREVER);
    previous->SetChannelValidity(GEOM_CHAN_NUM, FOREVER);
    adopt(previous);
  } else if (source && alongside) {
    if (previous) previous->DeleteThis();
    // A new result's memory is fresh: its faces, most of its bytes, are
    // copied while the modifiers move its points.
    TriObject* tri = NewTriObject();
    Mesh& mesh = tri->mesh;
    mesh.verts = source->verts;
    mesh.normals = source->normals;
    mesh.uvs = source->uvs;
    adopt(tri);
    alongside->start(mesh, *source);
  } else {
    if (previous) previous->DeleteThis();
    // A conversion that answers the object itself is copied later, by the
    // first modifier that runs, so that nothing writes to the base object.
    Object* mesh = evaluated->ConvertToType(t, triObjectClassID);
    if (mesh && mesh != evaluated) adopt(mesh);
  }
  if (source && owned_) {
    facesOf_ = evaluated;
    facesAt_ = generation;
  }
}

const ObjectState& Pipeline::run(TimeValue t, Object* base, const Matrix3& tm, Interval tmValid,
                                 const std::vector<Modifier*>& mods, INode* node, uint64_t generation) {
  // The previous result is taken out before anything is evaluated, so that a
  // base object that cannot be converted still leaves none behind.
  TriObject* previous = owned_ && owned_->ClassID() == triObjectClassID ? static_cast<TriObject*>(owned_) : nullptr;
  if (previous) owned_ = nullptr;
  release();
  generation_ = generation;

  Object* evaluated = base->Eval(t).obj;
  if (!evaluated) evaluated = base;
  state_.obj = evaluated;
  state_.SetTM(&tm, tmValid);
  FacesCopy faces;
  convert(t, evaluated, previous, generation, pointsAlone(mods) ? &faces : nullptr);

  Interval valid = tmValid;
  modifierMs_ = 0;
  for (size_t i = 0; i < mods.size(); ++i) {
    Modifier* mod = mods[i];
    if (!mod || mod->TestFlag(MOD_DISABLED)) continue;
    const Class_ID input = mod->InputType();
    if (!state_.obj->IsSubClassOf(input)) {
      Object* converted = state_.obj->ConvertToType(t, input);
      if (!converted) continue;  // this modifier cannot take the object
      if (converted != state_.obj) {
        adopt(converted);
        facesOf_ = nullptr;
      }
    }
    if (state_.obj != owned_) {
      Object* copy = copyOf(state_.obj);
      if (!copy) continue;
      adopt(copy);
      facesOf_ = nullptr;
    }
    // A modifier that does not say which channels it changes may change the faces.
    const ChannelMask changes = mod->ChannelsChanged();
    if (changes == 0 || (changes & TOPO_CHANNEL)) facesOf_ = nullptr;
    ModContext mc;
    const auto start = std::chrono::steady_clock::now();
    mod->ModifyObject(t, mc, &state_, node);
    modifierMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    valid &= mod->LocalValidity(t);
  }
  faces.wait();
  valid &= state_.obj->ObjectValidity(t);
  valid &= state_.tmValid();
  valid_ = valid;
  kept_ = true;
  return state_;
}

}  // namespace scene
