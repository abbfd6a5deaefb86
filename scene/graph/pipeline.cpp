#include "scene/graph/pipeline.h"

#include <chrono>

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

// Whether the points may reach the modifiers shared with the base: every
// modifier that will run replaces the array instead of writing into it.
bool pointsMayBeShared(const std::vector<Modifier*>& mods) {
  bool any = false;
  for (Modifier* mod : mods) {
    if (!mod || mod->TestFlag(MOD_DISABLED)) continue;
    if (!mod->ReplacesPoints()) return false;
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

void Pipeline::convert(TimeValue t, Object* evaluated, TriObject* previous, bool sharePoints) {
  const Mesh* source = copiedByConversion(evaluated);
  if (source && previous) {
    Mesh& mesh = previous->mesh;
    mesh.faces = source->faces;
    if (sharePoints)
      mesh.verts = source->verts;
    else
      copyArray(mesh.verts, source->verts);
    copyArray(mesh.normals, source->normals);
    copyArray(mesh.uvs, source->uvs);
    mesh.EnableEdgeList(source->EdgeListEnabled());
    previous->SetChannelValidity(TOPO_CHAN_NUM, FOREVER);
    previous->SetChannelValidity(GEOM_CHAN_NUM, FOREVER);
    adopt(previous);
    return;
  }
  if (previous) previous->DeleteThis();
  // A conversion that answers the object itself is copied later, by the
  // first modifier that runs, so that nothing writes to the base object.
  Object* mesh = evaluated->ConvertToType(t, triObjectClassID);
  if (mesh && mesh != evaluated) adopt(mesh);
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
  convert(t, evaluated, previous, pointsMayBeShared(mods));

  Interval valid = tmValid;
  modifierMs_ = 0;
  for (size_t i = 0; i < mods.size(); ++i) {
    Modifier* mod = mods[i];
    if (!mod || mod->TestFlag(MOD_DISABLED)) continue;
    const Class_ID input = mod->InputType();
    if (!state_.obj->IsSubClassOf(input)) {
      Object* converted = state_.obj->ConvertToType(t, input);
      if (!converted) continue;  // this modifier cannot take the object
      if (converted != state_.obj) adopt(converted);
    }
    if (state_.obj != owned_) {
      Object* copy = copyOf(state_.obj);
      if (!copy) continue;
      adopt(copy);
    }
    ModContext mc;
    const auto start = std::chrono::steady_clock::now();
    mod->ModifyObject(t, mc, &state_, node);
    modifierMs_ += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    valid &= mod->LocalValidity(t);
  }
  valid &= state_.obj->ObjectValidity(t);
  valid &= state_.tmValid();
  valid_ = valid;
  kept_ = true;
  return state_;
}

}  // namespace scene
