/*
 * Offers the host's command line a table of plain functions that work on a skeleton object. The
 * functions defined here take a generic pointer, let asWarp() check its class and return 0 when an
 * argument or a step fails. Success is 1, except that the bone frame query returns the bone's
 * kind.
 */
#include "module/automation.h"

#include <new>
#include <vector>

#include "deform/boneframe.h"
#include "deform/deformbones.h"
#include "deform/deformweights.h"
#include "deform/influence.h"
#include "editor/pictures.h"
#include "host/interface.h"
#include "prx/prximport.h"
#include "panel/choosers.h"
#include "model/svwarp.h"

namespace skelvane {

namespace {

// The object as a skeleton object, or none when it is of another class.
SkelvaneWarp* asWarp(Animatable* a) {
  // Both ids are compared first because static_cast checks nothing itself; a wrong class would be
  // used as a SkelvaneWarp.
  if (!a || a->SuperClassID() != SUPERCLASS_WSM_OBJECT || a->ClassID() != SKELVANE_WARP_CLASS_ID) return nullptr;
  return static_cast<SkelvaneWarp*>(a);
}

int automationSetBones(Animatable* warp, INode* const* nodes, int n) {
  SkelvaneWarp* w = asWarp(warp);
  return w && setBones(w, GetCOREInterface(), nodes, n) ? 1 : 0;
}

int automationAcceptBoundNode(Animatable* warp, const char* name) {
  SkelvaneWarp* w = asWarp(warp);
  return w && acceptBoundNode(w, GetCOREInterface(), name) ? 1 : 0;
}

int automationImportPrxFile(Animatable* warp, const char* path) {
  SkelvaneWarp* w = asWarp(warp);
  Interface* ip = GetCOREInterface();
  return w && ip && importPrxFile(w, ip, path, ip->GetMainWindow()) ? 1 : 0;
}

int automationSetExclusions(Animatable* warp, int bone, const unsigned char* excluded, int vertexCount) {
  SkelvaneWarp* w = asWarp(warp);
  if (!w || bone < 0 || bone >= w->boneCount() || vertexCount < 0 || (vertexCount > 0 && !excluded)) return 0;
  INode* node = w->boneAt(bone);
  // A slot within the count can be empty after its node was deleted.
  if (!node) return 0;
  // The record is edited aside and stored only once the resize has succeeded, so a failure there
  // ends the call before anything is stored or announced.
  InfluenceRecord r = copyInfluenceOf(w->influence.get(), node);
  if (!r || !resizeInfluence(r, static_cast<uint32_t>(vertexCount))) return 0;
  for (int v = 0; v < vertexCount; ++v) setExcluded(r, v, excluded[v] != 0);
  storeInfluence(w->influence.get(), node, r);
  w->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  return 1;
}

struct WeightForwarding {
  BlendWeightSink sink;
  void* context;
  std::vector<int> bones;
  std::vector<float> weights;
};

int automationDeformationWeights(Animatable* warp, const float* points, int n, BlendWeightSink sink,
                                 void* context) {
  SkelvaneWarp* w = asWarp(warp);
  Interface* ip = GetCOREInterface();
  if (!w || !ip || !sink || n < 0 || (n > 0 && !points)) return 0;
  // The caller's flat x, y, z floats are read as Point3 below, which needs a Point3 to be exactly
  // three floats.
  static_assert(sizeof(Point3) == 3 * sizeof(float));
  WeightForwarding forward{sink, context, {}, {}};
  try {
    // Allocated once for the whole run, so a lack of memory ends the call here, before the sink
    // has been called. The visitor writes without a bounds check and relies on a vertex having at
    // most boneCount() weights.
    forward.bones.resize(size_t(w->boneCount()));
    forward.weights.resize(size_t(w->boneCount()));
  } catch (const std::bad_alloc&) {
    return 0;
  }
  const auto visit = [](void* c, int vertex, const BlendWeight* weights, int count) {
    auto& f = *static_cast<WeightForwarding*>(c);
    // Splits the pairs into parallel arrays: (bone 2, 0.75) and (bone 5, 0.25) become {2, 5} and
    // {0.75, 0.25}. The next vertex overwrites them, so a sink must copy what it wants to keep.
    for (int k = 0; k < count; ++k) {
      f.bones[size_t(k)] = weights[k].bone;
      f.weights[size_t(k)] = weights[k].weight;
    }
    f.sink(f.context, vertex, f.bones.data(), f.weights.data(), count);
  };
  return deformationWeights(w, ip->GetTime(), reinterpret_cast<const Point3*>(points), n, visit, &forward) ? 1 : 0;
}

int automationBoneFrame(Animatable* warp, int bone, int t, float* frame) {
  SkelvaneWarp* w = asWarp(warp);
  if (!w || !frame || bone < 0 || bone >= w->boneCount()) return 0;
  INode* node = w->boneAt(bone);
  const BoneKind kind = classifyBone(node);
  if (kind == None) return 0;
  BoneFrame f;
  computeBoneFrame(node, t, readDeformParams(w, t).minWidth, kind, f);
  // The caller's array needs 15 floats: the 3 by 4 matrix row by row in 0 to 11 (row 2, column 3
  // lands at 11), then the half extents in 12 to 14.
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 4; ++c) frame[r * 4 + c] = f.matrix[r][c];
  for (int k = 0; k < 3; ++k) frame[12 + k] = f.halfExtent[k];
  return kind;
}

// The entries are matched by position, so their order must follow the fields of
// SkelvaneAutomation.
constexpr SkelvaneAutomation TABLE{SKELVANE_AUTOMATION_VERSION, automationSetBones,  automationAcceptBoundNode,
                                   automationImportPrxFile,     editorPicture,       editorInfluencePicture,
                                   automationSetExclusions,     automationDeformationWeights,
                                   automationBoneFrame};

}  // namespace

const SkelvaneAutomation* SkelvaneAutomationTable() { return &TABLE; }

}  // namespace skelvane
