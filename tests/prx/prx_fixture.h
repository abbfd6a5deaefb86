#pragma once
// A skeleton object in a scene, with a headless window system that records
// every message box and a main window owning them, box-shaped bones, a bound
// mesh, and PRX files written to a temporary folder.
#include <cstring>
#include <string>
#include <vector>

#include "platform/headless/headless.h"
#include "prx/prximport.h"
#include "prx_image.h"
#include "scene/graph/box_object.h"
#include "support/temp_folder.h"
#include "support/warp_fixture.h"

using namespace skelvane;

class PrxTest : public WarpTest {
 protected:
  PrxTest() {
    previousWindowSystem_ = platform::installWindowSystem(&ws);
    mainWindow = ws.createPlainWindow({0, 0, 800, 600});
    ip.setMainWindow(mainWindow);
  }
  ~PrxTest() override { platform::installWindowSystem(previousWindowSystem_); }

  // A geometric bone: a cube of half-size h centred on centre.
  scene::Node* box(const std::string& name, Point3 centre, float h = 1.0f) {
    scene::Node* n = scene.createNode(name, nullptr, new scene::BoxObject(2 * h, 2 * h, 2 * h));
    // The box stands on its pivot.
    n->setLocalTM(TransMatrix(centre - Point3(0, 0, h)));
    return n;
  }
  // A triangle-mesh node with these points, bound to the skeleton object and
  // named as its bound node.
  scene::Node* boundMesh(const std::vector<Point3>& points, const std::string& name = "Body") {
    TriObject* tri = NewTriObject();
    tri->mesh.setNumVerts(static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i) tri->mesh.setVert(static_cast<int>(i), points[i]);
    scene::Node* n = scene.createNode(name, nullptr, tri);
    scene.bindToWarp(n, warpNode);
    std::strcpy(warp->boundNodeName, name.c_str());
    return n;
  }

  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = folder.file(name);
    writeBytes(path, bytes);
    return path;
  }
  bool import(const std::string& path) { return importPrxFile(warp, &ip, path.c_str(), mainWindow); }

  // "caption|text" of every message shown, in order.
  std::vector<std::string> shown() const {
    std::vector<std::string> all;
    for (const platform::RecordedMessage& m : ws.messages()) all.push_back(m.caption + "|" + m.text);
    return all;
  }
  // The box types of every message shown, in order; each must be owned by the main window.
  std::vector<unsigned> types() const {
    std::vector<unsigned> all;
    for (const platform::RecordedMessage& m : ws.messages()) {
      EXPECT_EQ(m.owner, mainWindow);
      all.push_back(m.type);
    }
    return all;
  }

  // What an import may change: the bones, every table entry's name and
  // record bytes, the master frame.
  struct WarpImage {
    std::vector<INode*> bones;
    std::vector<std::string> names;
    std::vector<std::vector<unsigned char>> records;
    int masterFrame;
    bool operator==(const WarpImage&) const = default;
  };
  WarpImage image() {
    WarpImage im{bones(), {}, {}, warp->paramBlock->GetInt(PARAM_MASTER_FRAME)};
    for (int i = 0; i < warp->influence->count; ++i) {
      const InfluenceEntry& e = warp->influence->entries[i];
      const auto* bytes = reinterpret_cast<const unsigned char*>(e.record.get());
      im.names.push_back(e.boneName);
      im.records.emplace_back(bytes, bytes + influenceSize(e.record->vertexCount));
    }
    return im;
  }
  std::vector<std::string> entryNames() { return image().names; }

  platform::HeadlessWindowSystem ws;

  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
  platform::Window mainWindow = nullptr;
  TempFolder folder;
};

constexpr unsigned ERROR_BOX = platform::MSGBOX_OK | platform::MSGBOX_ICONERROR;
constexpr unsigned WARNING_BOX = platform::MSGBOX_OK | platform::MSGBOX_ICONWARNING;
constexpr const char* NO_BOUND_NODE =
    "Bone exclusion data can't be imported now|Because the bound node is either not specified or invalid\n\r\n\r"
    "Specify correct bound node, and try to import PRX again";
constexpr const char* EXCLUSIONS_FAILED =
    "Bone exclusion data can't be imported|Because memory allocation error\n\ror computation error occured";
