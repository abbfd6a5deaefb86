/*
 * Fills a caller's scene with one fixed skinned setup, then reads it back for comparison. The
 * build sets the parameter block first, then the bone list, then the influence table, and binds
 * the mesh last. The readers find their objects through the node names "Skin" and "Skeleton", so
 * those names must match the ones the build gives. Failed checks are reported as failures of the
 * calling test.
 */
#pragma once
// A skinned scene for the scene-file tests: three animated bones, a mesh bound
// to a skeleton object whose influence table holds every kind of entry, made
// through the class descriptors of wherever the plug-in's classes come from.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/svmodobj.h"
#include "host/quat.h"
#include "scene/plugins/class_directory.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/primitive_mesh.h"
#include "scene/graph/scene.h"
#include "model/svwarp.h"

using namespace skelvane;

namespace sceneio {

constexpr DWORD BINDING_FLAGS = 0x200;
constexpr const char* BINDING_NAME = "Skin binding";

struct EntryValues {
  const char* name;
  float falloff, strength;
  int32_t selected;
  uint32_t vertexCount;
  std::vector<int> excluded;
};

// The bone turns from no rotation at frame 0 to turn about the x axis at frame 10, so the pose
// depends on the time evaluated.
inline scene::Node* boneNode(scene::Scene& s, const char* name, Point3 at, scene::Node* parent, float turn) {
  scene::Node* n = s.createNode(name, parent, new scene::BoneObject);
  scene::Controller c;
  c.setPositionKey(0, at);
  c.setRotationKey(0, Quat());
  c.setRotationKey(10 * TICKS_PER_FRAME, QFromAngAxis(turn, {1, 0, 0}));
  n->setController(c);
  return n;
}

// The skinned scene in s; returns the skeleton object.
inline SkelvaneWarp* buildSkinnedScene(scene::Scene& s, const scene::ClassDirectory& classes) {
  scene::Node* pelvis = boneNode(s, "Pelvis", {0, 0, 0}, nullptr, 0.2f);
  scene::Node* thigh = boneNode(s, "Thigh", {0, 0, -10}, pelvis, 0.6f);
  scene::Node* shin = boneNode(s, "Shin", {0, 0, -10}, thigh, -0.9f);

  scene::Node* skin = s.createNode("Skin", nullptr, new scene::EditableMesh(scene::cylinderMesh(3, 22, 6, 8)));
  skin->setLocalTM(TransMatrix({0, 0, -21}));

  ClassDesc* desc = classes.findClass(SUPERCLASS_WSM_OBJECT, SKELVANE_WARP_CLASS_ID);
  EXPECT_NE(desc, nullptr);
  // EXPECT_NE records the failure but does not stop the function, and the ASSERT forms cannot be
  // used where a value is returned. This check keeps Create from being called on null.
  if (!desc) return nullptr;
  auto* warp = static_cast<SkelvaneWarp*>(static_cast<Animatable*>(desc->Create(false)));
  scene::Node* skeleton = s.createNode("Skeleton", nullptr, warp);
  skeleton->setLocalTM(TransMatrix({5, 5, 0}));

  // Parameters first: group values reach the table only while it is empty.
  IParamBlock* pb = warp->paramBlock;
  pb->SetValue(PARAM_MIN_WIDTH, 0, 0.25f);
  pb->SetValue(PARAM_FALLOFF, 0, 40.0f);
  pb->SetValue(PARAM_STRENGTH, 0, 1.5f);
  // Times are in ticks, so this is frame 2. The steady-frame test takes its undeformed points at
  // that time.
  pb->SetValue(PARAM_MASTER_FRAME, 0, 2 * TICKS_PER_FRAME);

  INode* bones[] = {pelvis, thigh, shin};
  // The array order fixes the slots: Thigh is slot 1, the one the empty-slot test expects to
  // become null.
  warp->replaceBones(bones, 3);
  std::strcpy(warp->boundNodeName, "Skin");

  const uint32_t verts = static_cast<uint32_t>(skin->GetObjectRef()->NumPoints());
  // Every falloff and strength here differs from the 40 and 1.5 in the parameter block, so records
  // refilled from the block on loading would fail the comparison. The exclusions include the first
  // and last vertex, and Thigh has a record for no vertices at all.
  const std::vector<EntryValues> entries = {
      {"Pelvis", 0.5f, 2.0f, 1, verts, {0, 9, int(verts) - 1}},
      {"Thigh", 1.25f, 0.75f, 0, 0, {}},
      {"", 3.0f, 1.0f, 1, 10, {3}},  // a bone deleted since the table was built
      {"Shin", 0.8f, 1.1f, 0, verts, {1, 2, 17, 40}},
  };
  warp->influence.reset();
  warp->influence = createInfluenceTable(static_cast<int32_t>(entries.size()));
  for (size_t i = 0; i < entries.size(); ++i) {
    InfluenceEntry& e = warp->influence->entries[i];
    setEntryName(&e, entries[i].name);
    e.record = newInfluence(entries[i].vertexCount);
    e.record->falloff = entries[i].falloff;
    e.record->strength = entries[i].strength;
    e.record->selected = entries[i].selected;
    for (int v : entries[i].excluded) setExcluded(e.record.get(), v, true);
  }

  Modifier* binding = s.bindToWarp(skin, skeleton);
  EXPECT_NE(binding, nullptr);
  if (binding) {
    binding->SetName(BINDING_NAME);
    binding->SetFlag(BINDING_FLAGS);
  }
  return warp;
}

inline SkelvaneWarp* skeletonOf(scene::Scene& s) {
  scene::Node* n = s.findNode("Skeleton");
  // The cast is unchecked; expectSameSkeleton tests the class ID afterwards.
  return n ? static_cast<SkelvaneWarp*>(n->GetObjectRef()) : nullptr;
}

// The skin's world-space points at t, deformed.
inline std::vector<Point3> deformedSkin(scene::Scene& s, TimeValue t) {
  // The scene must hold a node named "Skin", as the result of findNode is not tested. The points
  // are copied out, so they outlast later evaluations.
  const ObjectState& os = s.findNode("Skin")->EvalWorldState(t);
  std::vector<Point3> pts;
  if (!os.obj) return pts;
  for (int i = 0; i < os.obj->NumPoints(); ++i) pts.push_back(os.obj->GetPoint(i));
  return pts;
}

inline void expectSameSkeleton(SkelvaneWarp* a, SkelvaneWarp* b, scene::Scene& sb) {
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->ClassID(), SKELVANE_WARP_CLASS_ID);
  EXPECT_STREQ(a->boundNodeName, b->boundNodeName);
  ASSERT_EQ(a->boneCount(), b->boneCount());
  // Reference 0 is the parameter block and the bones follow, so three bones give four references.
  EXPECT_EQ(b->NumRefs(), b->boneCount() + 1);
  for (int i = 0; i < a->boneCount(); ++i) {
    ASSERT_NE(b->boneAt(i), nullptr);
    EXPECT_STREQ(a->boneAt(i)->GetName(), b->boneAt(i)->GetName());
    // Comparing pointers proves the bone is the loaded scene's own node, which equal names alone
    // would not.
    EXPECT_EQ(b->boneAt(i), sb.findNode(a->boneAt(i)->GetName()));
  }

  ASSERT_NE(b->paramBlock, nullptr);
  EXPECT_EQ(b->GetReference(0), b->paramBlock);
  ASSERT_EQ(a->paramBlock->NumParams(), b->paramBlock->NumParams());
  EXPECT_EQ(a->paramBlock->Version(), b->paramBlock->Version());
  for (int i = 0; i < a->paramBlock->NumParams(); ++i) {
    EXPECT_EQ(a->paramBlock->GetParameterType(i), b->paramBlock->GetParameterType(i)) << "parameter " << i;
    EXPECT_EQ(a->paramBlock->GetInt(i), b->paramBlock->GetInt(i)) << "parameter " << i;
    EXPECT_EQ(a->paramBlock->GetFloat(i), b->paramBlock->GetFloat(i)) << "parameter " << i;
  }

  ASSERT_NE(b->influence.get(), nullptr);
  ASSERT_EQ(a->influence->count, b->influence->count);
  for (int i = 0; i < a->influence->count; ++i) {
    SCOPED_TRACE(i);
    const InfluenceEntry& ea = a->influence->entries[i];
    const InfluenceEntry& eb = b->influence->entries[i];
    EXPECT_STREQ(ea.boneName, eb.boneName);
    EXPECT_EQ(ea.record->falloff, eb.record->falloff);
    EXPECT_EQ(ea.record->strength, eb.record->strength);
    EXPECT_EQ(ea.record->selected, eb.record->selected);
    // This must stop the function on a mismatch, because memcmp below reads a length taken from
    // a's record out of both buffers.
    ASSERT_EQ(ea.record->vertexCount, eb.record->vertexCount);
    EXPECT_EQ(
        std::memcmp(influenceBits(ea.record.get()), influenceBits(eb.record.get()), exclusionByteCount(ea.record->vertexCount)), 0);
  }
}

}  // namespace sceneio
