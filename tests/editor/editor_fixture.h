#pragma once
// The Influence Editor on the headless backend, editing a skeleton object in
// a scene: the object's rollup is open (a plain window standing for it), the
// host has a main window, and helpers make bones and a bound mesh.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/editstate.h"
#include "editor/editorstate.h"
#include "editor/editorwindow.h"
#include "editor/snapshot.h"
#include "host/object.h"
#include "platform/headless/headless.h"
#include "model/editstate.h"
#include "support/warp_fixture.h"

using namespace skelvane;

class EditorTest : public WarpTest {
 protected:
  EditorTest() {
    previousWindowSystem_ = platform::installWindowSystem(&ws);
    mainWindow = ws.createPlainWindow({0, 0, 800, 600});
    ip.setMainWindow(mainWindow);
    rollup = ws.createPlainWindow({820, 0, 1020, 700});
    // A fresh editor for this backend: its window class is registered with this one.
    influenceEditor() = InfluenceEditor{};
    editState().editedWarp = warp;
    editState().editInterface = &ip;
    editState().rollupWindow = rollup;
    warp->paramBlock->SetValue(PARAM_MIN_WIDTH, 0, 0.0f);
  }
  ~EditorTest() override {
    if (ed().window.handle) ws.destroyWindow(ed().window.handle);
    // Tests that capture without opening the editor leave a snapshot behind.
    releaseSnapshot();
    influenceEditor() = InfluenceEditor{};
    editState().editedWarp = nullptr;
    editState().editInterface = nullptr;
    editState().rollupWindow = nullptr;
    platform::installWindowSystem(previousWindowSystem_);
  }

  static InfluenceEditor& ed() { return influenceEditor(); }

  // A triangle-mesh node with these points and faces (all edges visible).
  scene::Node* meshNode(const std::string& name, const std::vector<Point3>& points,
                        const std::vector<std::vector<int>>& faces = {}) {
    TriObject* tri = NewTriObject();
    setMesh(tri, points, faces);
    return scene.createNode(name, nullptr, tri);
  }
  static void setMesh(TriObject* tri, const std::vector<Point3>& points, const std::vector<std::vector<int>>& faces) {
    tri->mesh.setNumVerts(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) tri->mesh.setVert(static_cast<int>(i), points[i]);
    tri->mesh.setNumFaces(static_cast<int>(faces.size()));
    for (size_t f = 0; f < faces.size(); ++f) {
      tri->mesh.faces[f].setVerts(faces[f][0], faces[f][1], faces[f][2]);
      tri->mesh.faces[f].flags = EDGE_ALL;
    }
    tri->NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  }
  // A geometric bone: the eight corners of the box centre ± half, so its
  // frame has the node's axes and exactly those half-extents.
  scene::Node* boxBone(const std::string& name, Point3 centre, Point3 half) {
    std::vector<Point3> corners;
    for (int c = 0; c < 8; ++c)
      corners.push_back(centre + Point3(c & 1 ? half.x : -half.x, c & 2 ? half.y : -half.y, c & 4 ? half.z : -half.z));
    return meshNode(name, corners);
  }
  // New bones, each a box of half-extents (1, 1, 1) along the x axis, 3
  // apart, named Bone0, Bone1, ... across every call (node names are unique).
  void makeBones(int n) {
    std::vector<INode*> nodes;
    for (int i = 0; i < n; ++i)
      nodes.push_back(boxBone("Bone" + std::to_string(bonesMade++), {3.0f * i, 0, 0}, {1, 1, 1}));
    setBones(nodes);
  }
  int bonesMade = 0;
  // A bound mesh: a square of four points in two faces, bound to the
  // skeleton object and named as its bound node.
  TriObject* bindSquare(const std::string& name = "Body") {
    scene::Node* n = meshNode(name, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}, {{0, 1, 2}, {2, 3, 0}});
    scene.bindToWarp(n, warpNode);
    std::strcpy(warp->boundNodeName, name.c_str());
    return static_cast<TriObject*>(n->GetObjectRef());
  }

  std::string windowText(platform::Window w) {
    char buf[256];
    ws.getWindowText(w, buf, sizeof buf);
    return buf;
  }
  std::string statusText() {
    char buf[1100];
    ws.getStatusText(ed().window.statusBar, 0, buf, sizeof buf);
    return buf;
  }
  // Paints everything marked so far; then counts the editor window's paints.
  int settledPaints() {
    ws.deliverPendingPaints();
    return ws.paintCount(ed().window.handle);
  }

  platform::HeadlessWindowSystem ws;

  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
  platform::Window mainWindow = nullptr;
  platform::Window rollup = nullptr;
};
