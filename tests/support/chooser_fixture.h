#pragma once
// The skeleton object being edited, with a headless window system that records
// every message box and a main window owning them, and helpers that make the
// kinds of node the choosers tell apart.
#include <string>
#include <vector>

#include "host/object.h"
#include "platform/headless/headless.h"
#include "model/editstate.h"
#include "support/warp_fixture.h"

using namespace skelvane;

// A geometric object whose points cannot be moved.
class RigidGeometry : public GeomObject {
 public:
  Class_ID ClassID() override { return Class_ID(0x51A0, 0x51A1); }
  void GetClassName(std::string& s) override { s = "Rigid"; }
  std::string GetObjectName() override { return "Rigid"; }
  RefTargetHandle Clone(RemapDir& remap) override { return new RigidGeometry; }
  int NumPoints() override { return 8; }
};

class ChooserTest : public WarpTest {
 protected:
  ChooserTest() {
    previousWindowSystem_ = platform::installWindowSystem(&ws);
    mainWindow = ws.createPlainWindow({0, 0, 800, 600});
    ip.setMainWindow(mainWindow);
    editState().editedWarp = warp;
    editState().editInterface = &ip;
  }
  ~ChooserTest() override {
    editState().editedWarp = nullptr;
    editState().editInterface = nullptr;
    platform::installWindowSystem(previousWindowSystem_);
  }

  // A triangle-mesh node of that many points.
  scene::Node* mesh(const std::string& name, int points) {
    TriObject* tri = NewTriObject();
    tri->mesh.setNumVerts(points);
    return scene.createNode(name, nullptr, tri);
  }
  // A bone object linked to a bone object: the kind of bone chain link the
  // bone chooser lists.
  scene::Node* link(const std::string& name, scene::Node* parent) {
    return scene.createNode(name, parent, new scene::BoneObject);
  }

  // The dialogs shown so far, the last one.
  const scene::CoreInterface::PickDialog& lastDialog() {
    static const scene::CoreInterface::PickDialog none{};
    EXPECT_FALSE(ip.pickDialogs().empty());
    return ip.pickDialogs().empty() ? none : ip.pickDialogs().back();
  }
  // The one message shown; a blank record when there is not exactly one.
  platform::RecordedMessage onlyMessage() {
    EXPECT_EQ(ws.messages().size(), 1u);
    return ws.messages().size() == 1 ? ws.messages().front() : platform::RecordedMessage{};
  }

  // Every byte of every entry: name and record.
  struct EntryImage {
    std::string name;
    std::vector<unsigned char> record;
    bool operator==(const EntryImage&) const = default;
  };
  std::vector<EntryImage> tableImage() {
    std::vector<EntryImage> image;
    for (int i = 0; i < warp->influence->count; ++i) {
      const InfluenceEntry& e = warp->influence->entries[i];
      const auto* bytes = reinterpret_cast<const unsigned char*>(e.record.get());
      image.push_back({e.boneName, {bytes, bytes + influenceSize(e.record->vertexCount)}});
    }
    return image;
  }

  platform::HeadlessWindowSystem ws;

  platform::WindowSystem* previousWindowSystem_ = nullptr;  // put back when done
  platform::Window mainWindow = nullptr;
};
