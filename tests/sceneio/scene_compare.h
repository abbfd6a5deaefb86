/*
 * Walks two scenes in step and records a gtest failure for each difference found. expectSameScene
 * compares the import records, then the roots and the node lists; expectSameNode passes
 * controllers and objects on to their own comparers, which end in keys and meshes. Counts and
 * kinds are asserted first where later code indexes or casts by them, and the remaining fields use
 * EXPECT so that one run shows many differences. A failed ASSERT leaves only the helper it stands
 * in, and the caller goes on with its next field or node.
 */
#pragma once
// Field-by-field comparison of a scene with the one loaded from its file:
// nodes in order, hierarchy with children in order, controllers key by key,
// offsets, flags, the objects of the host's classes with their data, and the
// import record.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/scene.h"

namespace sceneio {

// The loops take their bounds from a alone, so the counts must be known to agree before b is
// indexed.
inline void expectSameMesh(const Mesh& a, const Mesh& b) {
  ASSERT_EQ(a.getNumVerts(), b.getNumVerts());
  ASSERT_EQ(a.getNumFaces(), b.getNumFaces());
  for (int i = 0; i < a.getNumVerts(); ++i) EXPECT_EQ(a.verts[i], b.verts[i]) << "vertex " << i;
  for (int i = 0; i < a.getNumFaces(); ++i) {
    for (int k = 0; k < 3; ++k) EXPECT_EQ(a.faces[i].v[k], b.faces[i].v[k]) << "face " << i;
    EXPECT_EQ(a.faces[i].smGroup, b.faces[i].smGroup) << "face " << i;
    EXPECT_EQ(a.faces[i].flags, b.faces[i].flags) << "face " << i;
  }
  EXPECT_EQ(a.EdgeListEnabled(), b.EdgeListEnabled());
  EXPECT_EQ(a.normals, b.normals);
  EXPECT_EQ(a.uvs, b.uvs);
}

// Keys are matched by position, so the same keys in another order count as a difference.
template <class T>
void expectSameKeys(const std::vector<scene::Key<T>>& a, const std::vector<scene::Key<T>>& b) {
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(a[i].time, b[i].time);
    EXPECT_EQ(a[i].value, b[i].value);
  }
}

inline void expectSameController(const scene::Controller& a, const scene::Controller& b) {
  // The branch below is chosen from a alone, which is valid only when both controllers are of the
  // same kind.
  ASSERT_EQ(a.isStatic(), b.isStatic());
  if (a.isStatic()) {
    // A static controller is compared by its transform at time 0 instead of by key lists.
    EXPECT_EQ(a.localTM(0), b.localTM(0));
    return;
  }
  expectSameKeys(a.positionKeys(), b.positionKeys());
  expectSameKeys(a.rotationKeys(), b.rotationKeys());
  expectSameKeys(a.scaleKeys(), b.scaleKeys());
}

// Objects of the host's classes; others only by class.
inline void expectSameObject(Object* a, Object* b) {
  // Either both are null or neither is; after this, testing a alone is enough.
  ASSERT_EQ(a == nullptr, b == nullptr);
  if (!a) return;
  ASSERT_EQ(a->SuperClassID(), b->SuperClassID());
  // The casts of b below are used unchecked and rely on these ids being equal.
  ASSERT_EQ(a->ClassID(), b->ClassID());
  if (auto* ta = dynamic_cast<TriObject*>(a)) {
    expectSameMesh(ta->mesh, dynamic_cast<TriObject*>(b)->mesh);
    // Nested in the TriObject branch, so an EditableMesh has its mesh compared as well as its skin
    // data.
    if (auto* ea = dynamic_cast<scene::EditableMesh*>(a)) {
      EXPECT_EQ(ea->skinJoints, dynamic_cast<scene::EditableMesh*>(b)->skinJoints);
      EXPECT_EQ(ea->skinWeights, dynamic_cast<scene::EditableMesh*>(b)->skinWeights);
    }
  } else if (auto* ba = dynamic_cast<scene::BoxObject*>(a)) {
    auto* bb = dynamic_cast<scene::BoxObject*>(b);
    EXPECT_EQ(ba->length(), bb->length());
    EXPECT_EQ(ba->width(), bb->width());
    EXPECT_EQ(ba->height(), bb->height());
    EXPECT_EQ(ba->lengthSegs(), bb->lengthSegs());
    EXPECT_EQ(ba->widthSegs(), bb->widthSegs());
    EXPECT_EQ(ba->heightSegs(), bb->heightSegs());
    // The mesh is compared besides the parameters, so equal parameters that give different
    // geometry still fail.
    expectSameMesh(ba->mesh(), bb->mesh());
  } else if (auto* ca = dynamic_cast<scene::CylinderObject*>(a)) {
    auto* cb = dynamic_cast<scene::CylinderObject*>(b);
    EXPECT_EQ(ca->radius(), cb->radius());
    EXPECT_EQ(ca->height(), cb->height());
    EXPECT_EQ(ca->heightSegs(), cb->heightSegs());
    EXPECT_EQ(ca->sides(), cb->sides());
    expectSameMesh(ca->mesh(), cb->mesh());
  }
}

// A node without a parent gives an empty string, so that a root can be compared like any other
// node.
inline std::string parentName(scene::Node* n) { return n->parent() ? n->parent()->GetName() : ""; }

inline void expectSameNode(scene::Node* a, scene::Node* b) {
  // Adds the node's name to every failure reported below, including those from the helpers called
  // here.
  SCOPED_TRACE(a->GetName());
  EXPECT_STREQ(a->GetName(), b->GetName());
  EXPECT_EQ(parentName(a), parentName(b));
  ASSERT_EQ(a->children().size(), b->children().size());
  for (size_t i = 0; i < a->children().size(); ++i)
    EXPECT_STREQ(a->children()[i]->GetName(), b->children()[i]->GetName()) << "child " << i;
  expectSameController(a->controller(), b->controller());
  EXPECT_EQ(a->objectOffset(), b->objectOffset());
  EXPECT_EQ(a->IsHidden(), b->IsHidden());
  EXPECT_EQ(a->IsFrozen(), b->IsFrozen());
  EXPECT_EQ(a->Selected(), b->Selected());
  // Only the number of warps is compared, not the warps themselves.
  EXPECT_EQ(a->numWarps(), b->numWarps());
  expectSameObject(a->GetObjectRef(), b->GetObjectRef());
  // Sampled at five times, to catch transforms that evaluate differently although the stored
  // fields agree.
  for (TimeValue t : {0, 80, 160, 400, 1000}) EXPECT_EQ(a->GetObjectTM(t), b->GetObjectTM(t)) << "at " << t;
}

inline void expectSameImportRecord(const std::optional<scene::ImportRecord>& a,
                                   const std::optional<scene::ImportRecord>& b) {
  // Two missing records count as equal; one missing record ends the comparison before either is
  // dereferenced.
  ASSERT_EQ(a.has_value(), b.has_value());
  if (!a) return;
  EXPECT_EQ(a->file, b->file);
  EXPECT_EQ(a->up, b->up);
  ASSERT_EQ(a->animations.size(), b->animations.size());
  for (size_t i = 0; i < a->animations.size(); ++i) {
    EXPECT_EQ(a->animations[i].name, b->animations[i].name) << "animation " << i;
    EXPECT_EQ(a->animations[i].firstFrame, b->animations[i].firstFrame) << "animation " << i;
    EXPECT_EQ(a->animations[i].lastFrame, b->animations[i].lastFrame) << "animation " << i;
  }
  EXPECT_EQ(a->keyedAnimation, b->keyedAnimation);
  EXPECT_EQ(a->frameOffset, b->frameOffset);
  EXPECT_EQ(a->bindFrame, b->bindFrame);
}

inline void expectSameScene(scene::Scene& a, scene::Scene& b) {
  expectSameImportRecord(a.importRecord(), b.importRecord());
  // Guards the loop below, which indexes b by the size of a.
  ASSERT_EQ(a.nodes().size(), b.nodes().size());
  expectSameNode(a.root(), b.root());
  for (size_t i = 0; i < a.nodes().size(); ++i) expectSameNode(a.nodes()[i], b.nodes()[i]);
}

}  // namespace sceneio
