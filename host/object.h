#pragma once
// Objects in the host's pipeline: base objects, objects with points, geometric
// objects, the triangle-mesh object, space-warp objects and modifiers, and the
// object state that flows from one to the next.
#include <string>
#include <utility>

#include "host/box3.h"
#include "host/classid.h"
#include "host/interval.h"
#include "host/matrix3.h"
#include "host/mesh.h"
#include "host/ref.h"

class INode;
class Object;
class Modifier;

class Interface;
class ViewExp;
class CreateMouseCallBack;
struct IPoint2;
struct SnapInfo;

class BaseObject : public ReferenceTarget {
 public:
  virtual std::string GetObjectName() { return {}; }
  // The command panel shows the object: begin and end of parameter editing.
  // Bit 0 of the end flags means the panel removes the object's rollups.
  virtual void BeginEditParams(Interface* ip, DWORD flags, Animatable* prev) {}
  virtual void EndEditParams(Interface* ip, DWORD flags, Animatable* next) {}

  // Viewports: objects without a display of their own draw and hit nothing.
  virtual int Display(TimeValue t, INode* inode, ViewExp* vpt, int flags) { return 0; }
  virtual int HitTest(TimeValue t, INode* inode, int type, int crossing, int flags, IPoint2* p, ViewExp* vpt) {
    return 0;
  }
  virtual void Snap(TimeValue t, INode* inode, SnapInfo* snap, IPoint2* p, ViewExp* vpt) {}
  virtual void GetWorldBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) {}
  virtual void GetLocalBoundBox(TimeValue t, INode* inode, ViewExp* vpt, Box3& box) {}
  // How the user places a new object of this class; none: it cannot be made with the mouse.
  virtual CreateMouseCallBack* GetCreateMouseCallBack() { return nullptr; }
};

constexpr DWORD END_EDIT_REMOVEUI = 1;

// An evaluated object with its transformation. tm none means the points are
// already in world space.
class ObjectState {
 public:
  Object* obj = nullptr;

  ObjectState() = default;
  explicit ObjectState(Object* o) : obj(o) {}

  // The transformation, or none.
  Matrix3* GetTM() { return hasTM_ ? &tm_ : nullptr; }
  const Matrix3* GetTM() const { return hasTM_ ? &tm_ : nullptr; }
  // tm none clears the transformation.
  void SetTM(const Matrix3* tm, Interval valid) {
    hasTM_ = tm != nullptr;
    if (tm) tm_ = *tm;
    tmValid_ = valid;
  }
  Interval tmValid() const { return tmValid_; }

 private:
  Matrix3 tm_;
  bool hasTM_ = false;
  Interval tmValid_ = FOREVER;
};

class Object : public BaseObject {
 public:
  // Default: the whole time range for every channel; objects narrow it.
  virtual ObjectState Eval(TimeValue t) { return ObjectState(this); }
  virtual Interval ObjectValidity(TimeValue t);
  virtual Interval ChannelValidity(TimeValue t, int channel) { return channelValidity_[channel & 1]; }
  // Narrows the validity of channel (TOPO_CHAN_NUM or GEOM_CHAN_NUM) by iv.
  virtual void UpdateValidity(int channel, Interval iv);
  void SetChannelValidity(int channel, Interval iv) { channelValidity_[channel & 1] = iv; }

  virtual bool IsSubClassOf(Class_ID classID) { return classID == ClassID(); }
  virtual int IsDeformable() { return 0; }
  virtual int NumPoints() { return 0; }
  virtual Point3 GetPoint(int i) { return {}; }
  virtual void SetPoint(int i, const Point3& p) {}
  // Called after the points were moved.
  virtual void PointsWereChanged() {}
  // A fresh box around the object's points, each transformed by tm when given.
  virtual void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, bool useSel = false);

  // Conversion to another object class; the result is a new object (or this one
  // when it already is of that class and no copy is needed).
  virtual int CanConvertToType(Class_ID obtype) { return obtype == ClassID(); }
  virtual Object* ConvertToType(TimeValue t, Class_ID obtype) { return obtype == ClassID() ? this : nullptr; }

 private:
  Interval channelValidity_[2] = {FOREVER, FOREVER};
};

struct Point2 {
  float x = 0.0f, y = 0.0f;
};

// The view a render mesh is asked for: the screen's size in pixels, the
// world-to-view transformation and the projection of a view point to the screen.
class View {
 public:
  virtual ~View() = default;
  virtual Point2 ViewToScreen(Point3 p) = 0;
  float screenW = 0.0f, screenH = 0.0f;
  Matrix3 worldToView{true};
};

class GeomObject : public Object {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_GEOMOBJECT; }
  // A mesh for rendering; needDelete tells whether the caller must delete it.
  virtual Mesh* GetRenderMesh(TimeValue t, INode* node, bool& needDelete) {
    needDelete = false;
    return nullptr;
  }
  // The mesh for rendering in a view; an object whose mesh does not depend on
  // the view gives the one above.
  virtual Mesh* GetRenderMesh(TimeValue t, INode* node, View& view, bool& needDelete) {
    return GetRenderMesh(t, node, needDelete);
  }
};

// The triangle-mesh object (class (9, 0)).
class TriObject : public GeomObject {
 public:
  Mesh mesh;

  Class_ID ClassID() override { return triObjectClassID; }
  void GetClassName(std::string& s) override { s = "Mesh"; }
  std::string GetObjectName() override { return "Mesh"; }
  RefTargetHandle Clone(RemapDir& remap) override;
  bool IsSubClassOf(Class_ID classID) override { return classID == triObjectClassID; }

  int IsDeformable() override { return 1; }
  int NumPoints() override { return mesh.getNumVerts(); }
  Point3 GetPoint(int i) override { return std::as_const(mesh).getVert(i); }
  void SetPoint(int i, const Point3& p) override { mesh.setVert(i, p); }
  void GetDeformBBox(TimeValue t, Box3& box, Matrix3* tm = nullptr, bool useSel = false) override;
  int CanConvertToType(Class_ID obtype) override { return obtype == triObjectClassID; }
  Object* ConvertToType(TimeValue t, Class_ID obtype) override;
  Mesh* GetRenderMesh(TimeValue t, INode* node, bool& needDelete) override {
    needDelete = false;
    return &mesh;
  }
};
TriObject* NewTriObject();

// The host's evaluation context of a modifier; space warps get an empty one.
struct ModContext {
  Matrix3* tm = nullptr;
  Box3* box = nullptr;
};

// Modifier flags word.
constexpr DWORD MOD_DISABLED = 0x40;

class Modifier : public BaseObject {
 public:
  virtual Interval LocalValidity(TimeValue t) { return FOREVER; }
  virtual ChannelMask ChannelsUsed() { return 0; }
  virtual ChannelMask ChannelsChanged() { return 0; }
  virtual Class_ID InputType() { return triObjectClassID; }
  // Whether the modifier, as a rule, gives the mesh it is handed an array of
  // points of its own, leaving the array it read as it was, rather than
  // writing the points in place. The host may then hand it points that the
  // mesh shares with the base object instead of copying them first; either
  // way a write in place writes a copy of the mesh's own.
  virtual bool ReplacesPoints() { return false; }
  virtual void ModifyObject(TimeValue t, ModContext& mc, ObjectState* os, INode* node) = 0;
  virtual int DependOnTopology(ModContext& mc) { return 0; }
  virtual std::string GetName() { return name_; }
  virtual void SetName(const std::string& n) { name_ = n; }

  DWORD GetFlags() const { return flags_; }
  void SetFlag(DWORD f) { flags_ |= f; }
  void ClearFlag(DWORD f) { flags_ &= ~f; }
  bool TestFlag(DWORD f) const { return (flags_ & f) != 0; }

 private:
  DWORD flags_ = 0;
  std::string name_;
};

// A space-warp object: the scene node that carries it, and the modifier it
// makes for each node bound to it.
class WSMObject : public Object {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_WSM_OBJECT; }
  virtual Modifier* CreateWSMMod(INode* node) = 0;
};
