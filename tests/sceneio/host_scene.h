#pragma once
// Scenes of the host's own classes for the scene-file tests.
#include <cmath>

#include "host/quat.h"
#include "scene/graph/box_object.h"
#include "scene/graph/cylinder_object.h"
#include "scene/graph/editable_mesh.h"
#include "scene/graph/helper_objects.h"
#include "scene/graph/primitive_mesh.h"
#include "scene/graph/scene.h"

namespace sceneio {

// A quad of two triangles with distinct smoothing groups and edge flags.
inline Mesh quadMesh() {
  Mesh m;
  m.setNumVerts(4);
  m.setVert(0, 0, 0, 0);
  m.setVert(1, 1.5f, 0, 0.25f);
  m.setVert(2, 1.5f, 2, -0.125f);
  m.setVert(3, 0, 2, 1e-7f);
  m.setNumFaces(2);
  m.faces[0].setVerts(0, 1, 2);
  m.faces[0].setSmGroup(1);
  m.faces[0].setEdgeVisFlags(true, true, false);
  m.faces[1].setVerts(0, 2, 3);
  m.faces[1].setSmGroup(0x80000002u);
  m.faces[1].setEdgeVisFlags(false, true, true);
  m.EnableEdgeList(true);
  return m;
}

// Every kind of node the host has: keyed and static controllers, offsets,
// flags, a deep hierarchy with a node moved to the root after its siblings,
// an instanced object, each host object class and a node without an object.
inline void buildHostScene(scene::Scene& s) {
  auto* box = new scene::BoxObject(12.5f, 7.0f, 3.25f, 2, 3, 4);
  scene::Node* chassis = s.createNode("Chassis", nullptr, box);
  scene::Controller keyed;
  keyed.setPositionKey(0, {0, 0, 0});
  keyed.setPositionKey(160, {10, -2, 3.5f});
  keyed.setPositionKey(800, {12, 4, 0});
  keyed.setRotationKey(0, Quat());
  keyed.setRotationKey(480, QFromAngAxis(1.2f, {0, 0, 1}));
  keyed.setScaleKey(320, {1, 2, 0.5f});
  chassis->setController(keyed);
  chassis->Hide(true);

  scene::Node* wheel = s.createNode("Wheel", chassis, new scene::CylinderObject(2.5f, 1.0f, 3, 24));
  wheel->setLocalTM(RotateXMatrix(0.5f) * TransMatrix({4, 1, -1}));
  wheel->setObjectOffset(TransMatrix({0, 0, -0.5f}) * RotateYMatrix(0.25f));
  wheel->setFrozen(true);

  scene::Node* hull = s.createNode("Hull", wheel, new scene::EditableMesh(quadMesh()));
  hull->setSelected(true);
  hull->setLocalTM(ScaleMatrix({2, 2, 2}));

  // Made under Chassis before the bones, moved to the root after them: the
  // root lists it after Bone01, unlike the order of creation.
  scene::Node* helper = s.createNode("Helper", chassis, new scene::DummyObject);

  scene::Node* b1 = s.createNode("Bone01", nullptr, new scene::BoneObject);
  b1->setLocalTM(TransMatrix({0, 5, 0}));
  scene::Node* b2 = s.createNode("Bone02", b1, new scene::BoneObject);
  b2->setLocalTM(TransMatrix({0, 0, 8}));
  scene::Controller bend;
  bend.setRotationKey(0, Quat());
  bend.setRotationKey(160, QFromAngAxis(0.7f, {1, 0, 0}));
  b2->setController(bend);

  s.reparent(helper, s.root());

  TriObject* tri = NewTriObject();
  tri->mesh = scene::boxMesh(1, 2, 3, 1, 1, 1);
  s.createNode("Tri", hull, tri);
  s.createNode("Spare Box", nullptr, box);  // the chassis's box, instanced
  s.createNode("Empty", b2);
}

// The quad with a normal and texture coordinates at every vertex, values a
// float holds exactly only at full precision.
inline Mesh attributedQuadMesh() {
  Mesh m = quadMesh();
  m.normals = {{0, 0, 1}, {0.6f, 0, 0.8f}, {-0.28f, 0.96f, 0}, {1.0f / 3, 2.0f / 3, -2.0f / 3}};
  m.uvs = {{0, 0}, {1, 0}, {1, 1e-7f}, {-0.125f, 16777217.0f}};
  return m;
}

// What an import leaves: a skinned editable mesh with normals and texture
// coordinates, a triangle-mesh object with normals only, a joint keyed at
// fractional frames, and the record of the file with two animations.
inline void buildImportedScene(scene::Scene& s) {
  auto* skin = new scene::EditableMesh(attributedQuadMesh());
  skin->skinJoints = {"Hips", "Spine", "", "Left\nHand"};
  skin->skinWeights = {{{0, 1.0f}, {1, 0.25f}}, {{1, 0.75f}}, {}, {{2, 1.0f}, {3, 0.5f}}};
  s.createNode("Body", nullptr, skin);
  TriObject* prop = NewTriObject();
  prop->mesh = quadMesh();
  prop->mesh.normals = attributedQuadMesh().normals;
  s.createNode("Prop", nullptr, prop);
  scene::Node* hips = s.createNode("Hips", nullptr, new scene::BoneObject);
  scene::Controller c;
  c.setRotationKey(200, Quat());
  c.setRotationKey(4800, QFromAngAxis(0.5f, {0, 1, 0}));
  hips->setController(c);
  scene::ImportRecord r;
  r.file = "models/walker.fbx";
  r.up = 'y';
  r.animations = {{"Walk", 0, 28.75}, {"", -2.5, 1.0 / 3}};
  r.keyedAnimation = 0;
  r.frameOffset = 1;
  r.bindFrame = 0;
  s.setImportRecord(r);
}

}  // namespace sceneio
