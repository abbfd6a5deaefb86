// The bound mesh of the editor's snapshot, and the scene's measure.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "deform/influence.h"
#include "editor/snapshot.h"
#include "editor_fixture.h"
#include "support/near.h"
#include "model/editstate.h"

using namespace skelvane;

namespace {

using SnapshotMesh = EditorTest;

// A geometric object whose points cannot be moved.
class RigidGeometry : public GeomObject {
 public:
  Class_ID ClassID() override { return Class_ID(0x51A0, 0x51A1); }
  void GetClassName(std::string& s) override { s = "Rigid"; }
  RefTargetHandle Clone(RemapDir& remap) override { return new RigidGeometry; }
  int NumPoints() override { return 8; }
};

// A geometric object that offers no render mesh.
class NoRenderMesh : public TriObject {
 public:
  Mesh* GetRenderMesh(TimeValue, INode*, bool& needDelete) override {
    needDelete = false;
    return nullptr;
  }
};

// A geometric object that hands out a new mesh per request and counts the
// requests and the screen sizes it was asked for.
class CountingRenderMesh : public TriObject {
 public:
  // Copies what the test wants to know out of the view during the call. The mesh returned is a
  // fresh heap copy, and needDelete hands its ownership to the caller.
  Mesh* GetRenderMesh(TimeValue, INode*, View& view, bool& needDelete) override {
    ++requests;
    screenW = view.screenW;
    screenH = view.screenH;
    projected = view.ViewToScreen({3, 4, 5});
    identity = view.worldToView == Matrix3(true);
    needDelete = true;
    return new Mesh(mesh);
  }
  int requests = 0;
  float screenW = 0, screenH = 0;
  Point2 projected;
  bool identity = false;
};

TEST_F(SnapshotMesh, CapturesTheBoundMeshInWorldSpace) {
  makeBones(1);
  bindSquare();
  // Set beforehand to show that a successful capture leaves the flag alone; a failed one turns it
  // off.
  ed().frame.drawMesh = 1;
  ASSERT_TRUE(captureMesh(false));
  ASSERT_TRUE(ed().snapshot.mesh);
  const EditorMesh& m = *ed().snapshot.mesh;
  ASSERT_EQ(m.vertexCount(), 4);
  ASSERT_EQ(m.faceCount(), 2);
  expectNear(m.vertices[2], {1, 1, 0});
  EXPECT_EQ(m.faces[1][0], 2);
  EXPECT_EQ(m.faces[1][1], 3);
  EXPECT_EQ(m.faces[1][2], 0);
  for (int i = 0; i < 4; ++i) {
    // Until a drawing places the vertices, their screen points hold (-1, -1) and their on-screen
    // flags 0.
    EXPECT_EQ(ed().snapshot.meshScreen[i].x, -1);
    EXPECT_EQ(ed().snapshot.meshScreen[i].y, -1);
    EXPECT_EQ(ed().snapshot.meshOnScreen[i], 0);
    EXPECT_EQ(ed().snapshot.vertexSelected[i], 0);
  }
  EXPECT_EQ(ed().snapshot.faceEdges[0], EDGE_ALL);
  EXPECT_EQ(ed().frame.drawMesh, 1);
}

TEST_F(SnapshotMesh, FaceEdgeFlagsAreCopied) {
  makeBones(1);
  TriObject* tri = bindSquare();
  tri->mesh.faces[0].setEdgeVisFlags(true, false, true);
  tri->mesh.faces[1].flags = 0;
  // The mesh was edited in place, so its dependents have to be told; otherwise the evaluated
  // object could still carry the earlier flags.
  tri->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  ASSERT_TRUE(captureMesh(false));
  // Edges A and C were made visible and B hidden, so B's bit must be missing.
  EXPECT_EQ(ed().snapshot.faceEdges[0], EDGE_A | EDGE_C);
  EXPECT_EQ(ed().snapshot.faceEdges[1], 0u);
}

TEST_F(SnapshotMesh, RendersFor640By480ThroughTheIdentityAndDeletesWhenAsked) {
  makeBones(1);
  auto* obj = new CountingRenderMesh;
  setMesh(obj, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  // Unbound, so that the evaluated object is this one and not the binding's copy.
  scene.createNode("Counting", nullptr, obj);
  std::strcpy(warp->boundNodeName, "Counting");
  ASSERT_TRUE(captureMesh(false));
  // A lower bound, since evaluating the node may ask for the mesh more than once.
  EXPECT_GE(obj->requests, 1);
  EXPECT_EQ(obj->screenW, 640.0f);
  EXPECT_EQ(obj->screenH, 480.0f);
  // The probe point (3, 4, 5) must come back as (3, 4): x and y unchanged, depth dropped.
  EXPECT_EQ(obj->projected.x, 3.0f);
  EXPECT_EQ(obj->projected.y, 4.0f);
  EXPECT_TRUE(obj->identity);
  EXPECT_EQ(ed().snapshot.mesh->vertexCount(), 3);
}

TEST_F(SnapshotMesh, EveryMeshFailureIsSilentAndLeavesDrawMeshOff) {
  struct Case {
    const char* what;
    std::function<void()> arrange;
  };
  const std::vector<Case> cases = {
      {"no bound node name", [&] { warp->boundNodeName[0] = '\0'; }},
      {"no node of that name", [&] { std::strcpy(warp->boundNodeName, "Missing"); }},
      {"not geometric", [&] {
         bone("Helper", {0, 0, 0});
         std::strcpy(warp->boundNodeName, "Helper");
       }},
      {"not deformable", [&] {
         scene.createNode("Rigid", nullptr, new RigidGeometry);
         std::strcpy(warp->boundNodeName, "Rigid");
       }},
      {"no render mesh", [&] {
         auto* obj = new NoRenderMesh;
         // The mesh data itself is valid, so the refused render mesh is the one reason for this
         // case to fail.
         setMesh(obj, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
         scene.createNode("Empty", nullptr, obj);
         std::strcpy(warp->boundNodeName, "Empty");
       }},
  };
  makeBones(1);
  bindSquare("Good");
  for (const Case& c : cases) {
    // Binds the good node again and captures it, so each case starts from filled arrays and the
    // checks below prove that the failure emptied them.
    std::strcpy(warp->boundNodeName, "Good");
    ASSERT_TRUE(captureMesh(false)) << c.what;
    // Turned on just before the failure, so that the 0 expected below must come from captureMesh.
    ed().frame.drawMesh = 1;
    c.arrange();
    EXPECT_FALSE(captureMesh(true)) << c.what;
    EXPECT_FALSE(ed().snapshot.mesh) << c.what;
    EXPECT_TRUE(ed().snapshot.meshScreen.empty()) << c.what;
    EXPECT_TRUE(ed().snapshot.meshOnScreen.empty()) << c.what;
    EXPECT_TRUE(ed().snapshot.faceEdges.empty()) << c.what;
    EXPECT_EQ(ed().frame.drawMesh, 0) << c.what;
  }
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(SnapshotMesh, OpeningWithoutAMeshShowsTheBonesAlone) {
  makeBones(2);
  // Starts as on, so the 0 after opening shows that the editor turned it off for want of a mesh.
  ed().frame.drawMesh = 1;
  ASSERT_EQ(showEditor(), 1);
  EXPECT_TRUE(ed().snapshot.bones);
  EXPECT_FALSE(ed().snapshot.mesh);
  EXPECT_EQ(ed().frame.drawMesh, 0);
  EXPECT_TRUE(ws.messages().empty());
}

TEST_F(SnapshotMesh, AVertexCountChangeResizesEveryRecordAndClearsTheSelection) {
  makeBones(2);
  TriObject* tri = bindSquare();
  ASSERT_EQ(showEditor(), 1);
  ASSERT_EQ(ed().snapshot.vertexSelected.size(), 4);
  ed().snapshot.vertexSelected[1] = 1;
  for (int b = 0; b < 2; ++b) {
    // Edits a copy and stores it back under the same bone, so the table's entry is replaced as a
    // whole.
    InfluenceRecord r = copyInfluenceOf(warp->influence.get(), warp->boneAt(b));
    setExcluded(r, 2, true);
    storeInfluence(warp->influence.get(), warp->boneAt(b), r);
  }
  // The same selection survives a rebuild at the same count.
  ASSERT_TRUE(rebuildScene(true));
  EXPECT_EQ(ed().snapshot.vertexSelected[1], 1);

  // Two vertices are added, taking the count from 4 to 6. That mismatch is what makes the rebuild
  // resize the records and drop the selection.
  setMesh(tri, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}, {2, 0, 0}, {0, 2, 0}},
          {{0, 1, 2}, {2, 3, 0}, {1, 4, 2}});
  ASSERT_TRUE(rebuildScene(true));
  ASSERT_EQ(ed().snapshot.mesh->vertexCount(), 6);
  EXPECT_EQ(ed().snapshot.mesh->faceCount(), 3);
  ASSERT_EQ(ed().snapshot.vertexSelected.size(), 6);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(ed().snapshot.vertexSelected[i], 0) << i;
    EXPECT_EQ(ed().snapshot.meshScreen[i].x, -1) << i;
  }
  for (int b = 0; b < 2; ++b) {
    const BoneInfluence* r = lookupInfluence(warp->influence.get(), warp->boneAt(b));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->vertexCount, 6u) << b;
    // Vertex 2 keeps its exclusion through the resize, and the new vertices 4 and 5 start out not
    // excluded.
    for (int v = 0; v < 6; ++v) EXPECT_EQ(isExcluded(r, v), v == 2) << b << " " << v;
  }
}

TEST_F(SnapshotMesh, TheVertexCacheIsUsedOnlyWhenItsLengthMatches) {
  makeBones(1);
  bindSquare();
  ASSERT_EQ(showEditor(), 1);
  // These x values lie far from the square's corners at -1 and 1, so a captured vertex shows
  // whether it came from the cache or from the mesh.
  const Point3 marked[4] = {{10, 0, 0}, {11, 0, 0}, {12, 0, 0}, {13, 0, 0}};
  // One matching length, then one too short and one too long by a single entry.
  for (int count : {4, 3, 5}) {
    ASSERT_TRUE(editState().editorVertexCache.tryAllocate(size_t(count)));
    // The remainder keeps the index inside marked when count is 5: the fifth entry repeats the
    // first.
    for (int i = 0; i < count; ++i) editState().editorVertexCache[i] = marked[i % 4];
    // Passing true asks for the cached positions; with a length other than 4 the capture still
    // succeeds and takes the mesh's own.
    ASSERT_TRUE(captureMesh(true));
    if (count == 4) {
      for (int i = 0; i < 4; ++i) expectNear(ed().snapshot.mesh->vertices[i], marked[i]);
    } else {
      expectNear(ed().snapshot.mesh->vertices[2], {1, 1, 0});
    }
  }
}

TEST_F(SnapshotMesh, TheSceneMeasureCountsTheMeshOnlyWhileItIsDrawn) {
  // One unit box centred at the origin; the mesh lies far off to one side.
  setBones({boxBone("A", {0, 0, 0}, {1, 1, 1})});
  // Eight vertices at one point, to weigh as much in the average as the box's eight corners.
  scene::Node* n = meshNode("Far", {{10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 0, 0},
                                    {10, 0, 0}, {10, 0, 0}},
                            {{0, 1, 2}});
  scene.bindToWarp(n, warpNode);
  std::strcpy(warp->boundNodeName, "Far");
  ASSERT_TRUE(captureBoneBoxes());
  ASSERT_TRUE(captureMesh(false));

  ed().frame.drawMesh = 0;
  EXPECT_TRUE(measureScene());
  expectNear(ed().snapshot.centre, {0, 0, 0});
  // The distance from the origin to a corner of the unit box, such as (1, 1, 1).
  EXPECT_NEAR(ed().snapshot.radius, std::sqrt(3.0f), 1e-5f);

  // Eight corners and eight points at x = 10: the centre is halfway.
  ed().frame.drawMesh = 1;
  EXPECT_TRUE(measureScene());
  // The centre is the mean of all points: (8 * 0 + 8 * 10) / 16 = 5 in x.
  expectNear(ed().snapshot.centre, {5, 0, 0});
  // The farthest points are the box corners at x = -1, 6 away in x and 1 each in y and z, about
  // 6.16; the mesh points are only 5 away.
  EXPECT_NEAR(ed().snapshot.radius, Length(Point3(-6, 1, 1)), 1e-5f);
}

}  // namespace
