#pragma once
// The editor's drawing on a small headless back buffer: a hidden plain window
// as the editor's window (its whole rectangle is client area, and it keeps its
// marked region until a test reads it), a skeleton object with box bones made by hand, and a
// mesh with its per-vertex arrays, all in the editor's one state record.
//
// The Front view here shows one world unit per pixel: screen x = 64 + world x,
// screen y = 48 - world z.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

#include "deform/skeleton_fixture.h"
#include "editor/camera.h"
#include "editor/drawing.h"
#include "editor/editorstate.h"
#include "model/editstate.h"
#include "model/svwarp.h"
#include "platform/headless/headless.h"
#include "platform/resources.h"
#include "platform/surface.h"
#include "resources/resources.h"

using namespace skelvane;

class EditorViewTest : public ::testing::Test, public SceneFixture {
 protected:
  static constexpr int W = 128, H = 96;

  void SetUp() override {
    previousWindowSystem_ = platform::installWindowSystem(&ws);
    InfluenceEditor& e = ed();
    e = InfluenceEditor{};
    e.window.width = W;
    e.window.height = H;
    e.frame.full = {0, 0, W - 1, H - 1};
    e.frame.empty = {W + 1, H + 1, -1, -1};
    e.frame.dirty = e.frame.lastDirty = e.frame.empty;
    e.window.handle = ws.createPlainWindow({0, 0, W, H});
    e.window.backBufferContext = ws.createMemoryContext(nullptr);
    e.window.backBufferBitmap = ws.createCompatibleBitmap(nullptr, W, H);
    ASSERT_TRUE(ws.selectBitmap(e.window.backBufferContext, e.window.backBufferBitmap));
    warp = new SkelvaneWarp;
    scene.createNode("Skeleton", nullptr, warp);
    editState().editedWarp = warp;
    e.snapshot.bones.emplace();
    e.camera.viewIndex = 0;
    setView(e.camera.views[0], W, H, {0, -10, 0}, {0, 1, 0}, {0, 0, 1}, float(W), 1.0f);
  }

  void TearDown() override {
    ed() = InfluenceEditor{};
    editState().editedWarp = nullptr;
    platform::installWindowSystem(previousWindowSystem_);
  }

  static InfluenceEditor& ed() { return influenceEditor(); }
  EditorView& front() { return ed().camera.views[0]; }
  platform::Surface& surface() { return *ws.memorySurface(ed().window.backBufferContext); }
  platform::Colour pixel(int x, int y) { return surface().pixel(x, y); }
  int count(platform::Colour c) {
    int n = 0;
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) n += pixel(x, y) == c;
    return n;
  }
  // The smallest rectangle (inclusive) holding every pixel of colour c.
  EditorRect extent(platform::Colour c) {
    EditorRect r{W, H, -1, -1};
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (pixel(x, y) == c) r = {std::min(r.left, x), std::min(r.top, y), std::max(r.right, x), std::max(r.bottom, y)};
    return r;
  }

  // A bone whose box has identity axes, its centre and half-extents given;
  // the boxes are rebuilt with the corner and triangle tables of the snapshot.
  void addBox(Point3 centre, Point3 half, bool selected = false) {
    boxes.push_back({centre, half});
    nodes.push_back(bone(("Bone" + std::to_string(madeBones++)).c_str(), centre));
    warp->replaceBones(nodes.data(), int(nodes.size()));
    warp->influence.reset();
    warp->influence = createInfluenceTable(int32_t(nodes.size()));
    selections.push_back(selected);
    for (size_t i = 0; i < nodes.size(); ++i) {
      setEntryName(&warp->influence->entries[i], nodes[i]->GetName());
      warp->influence->entries[i].record->selected = selections[i];
    }
    static const int SIGNS[8][3] = {{-1, 1, -1}, {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},
                                    {1, 1, -1},  {1, -1, -1},  {1, -1, 1},  {1, 1, 1}};
    static const int TRIANGLES[12][3] = {{0, 1, 2}, {2, 3, 0}, {1, 5, 6}, {6, 2, 1}, {2, 6, 7}, {7, 3, 2},
                                         {4, 7, 6}, {6, 5, 4}, {0, 4, 5}, {5, 1, 0}, {0, 3, 7}, {7, 4, 0}};
    const int n = int(boxes.size());
    EditorSnapshot& snap = ed().snapshot;
    ASSERT_TRUE(snap.bones.emplace().tryMake(8 * n, 12 * n));
    ASSERT_TRUE(snap.boneScreen.tryAllocate(8 * n, true));
    ASSERT_TRUE(snap.boneOnScreen.tryAllocate(8 * n, true));
    for (int b = 0; b < n; ++b) {
      for (int c = 0; c < 8; ++c)
        ed().snapshot.bones->vertices[8 * b + c] =
            boxes[b].first +
            Point3(SIGNS[c][0] * boxes[b].second.x, SIGNS[c][1] * boxes[b].second.y, SIGNS[c][2] * boxes[b].second.z);
      for (int f = 0; f < 12; ++f)
        for (int k = 0; k < 3; ++k) ed().snapshot.bones->faces[12 * b + f][k] = 8 * b + TRIANGLES[f][k];
    }
  }

  // The drawing needs at least one bone; this one lies far outside the guard band.
  void addHiddenBone() { addBox({5000, 0, 5000}, {1, 1, 1}); }

  // The world point shown at screen (x, y) of the Front view.
  static Point3 at(float x, float y) { return {x - 64.0f, 0.0f, 48.0f - y}; }

  void setMesh(const std::vector<Point3>& vertices, const std::vector<std::array<int, 3>>& faces,
               const std::vector<uint32_t>& edges, const std::vector<uint8_t>& selected) {
    EditorSnapshot& snap = ed().snapshot;
    ASSERT_TRUE(snap.mesh.emplace().tryMake(int(vertices.size()), int(faces.size())));
    for (size_t i = 0; i < vertices.size(); ++i) ed().snapshot.mesh->vertices[i] = vertices[i];
    for (size_t f = 0; f < faces.size(); ++f)
      for (int k = 0; k < 3; ++k) ed().snapshot.mesh->faces[f][k] = faces[f][k];
    ASSERT_TRUE(snap.meshScreen.tryAllocate(vertices.size()));
    for (ScreenPoint& p : snap.meshScreen) p = {-1, -1};
    ASSERT_TRUE(snap.meshOnScreen.tryAllocate(vertices.size(), true));
    ASSERT_TRUE(snap.faceEdges.tryCopy(edges.data(), edges.size()));
    ASSERT_TRUE(snap.vertexSelected.tryAllocate(selected.size()));
    std::copy(selected.begin(), selected.end(), snap.vertexSelected.begin());
    ed().frame.drawMesh = true;
  }

  // Stand-ins for the toolbar and status bar: rows 0-19 and 80 onwards.
  void addBars() {
    ed().window.toolbar = ws.createPlainWindow({0, 0, W, 20});
    ed().window.statusBar = ws.createPlainWindow({0, 80, W, H});
  }

  // A hidden window of a class with the editor's menu bar.
  platform::Window windowWithMenu() {
    const platform::WindowClass wc{"EditorViewTest", &handler, &module, nullptr, "IDR_SVE_MENU", 0x404040};
    ws.registerWindowClass(wc);
    const platform::WindowCreate create{"EditorViewTest", "", platform::WINDOW_OVERLAPPED_PLAIN, 0, 0, W, H, nullptr};
    return ws.createWindow(create);
  }

  platform::HeadlessWindowSystem ws;

  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
  platform::ModuleInstance module{"skelvane.dlm", SkelvaneResources()};
  SkelvaneWarp* warp = nullptr;
  int madeBones = 0;  // scene node names must differ
  std::vector<INode*> nodes;
  std::vector<std::pair<Point3, Point3>> boxes;
  std::vector<bool> selections;

 private:
  struct NoEvents : platform::WindowHandler {
    long handle(platform::Window, platform::WindowEvent&) override { return 0; }
  } handler;
};
