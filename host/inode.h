#pragma once
// A scene node as the plug-in sees it.
#include <string>

#include "host/matrix3.h"
#include "host/object.h"
#include "host/ref.h"

class INode : public ReferenceTarget {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_NODE; }
  bool DeleteWhenUnreferenced() override { return false; }

  virtual const char* GetName() = 0;
  virtual void SetName(const char* name) = 0;
  virtual INode* GetParentNode() = 0;
  virtual int NumberOfChildren() = 0;
  virtual INode* GetChildNode(int i) = 0;
  virtual bool IsRootNode() = 0;
  // The base object, or none.
  virtual Object* GetObjectRef() = 0;

  // The object at the end of the node's pipeline at t (world-space points when
  // a space warp is bound). Valid until the next evaluation of this node.
  virtual const ObjectState& EvalWorldState(TimeValue t, bool evalHidden = true) = 0;
  // The node's transformation (local × parent).
  virtual Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr) = 0;
  // Object offset × node transformation.
  virtual Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr) = 0;
  // The object transformation before the bound space warps are applied.
  virtual Matrix3 GetObjectTMBeforeWarps(TimeValue t, Interval* valid = nullptr) = 0;
  // After them: the identity (with its identity flags) when a space warp has
  // put the points in world space, else the object transformation.
  virtual Matrix3 GetObjectTMAfterWarps(TimeValue t, Interval* valid = nullptr) = 0;

  virtual bool IsHidden() = 0;
  virtual bool Selected() = 0;
  virtual bool IsFrozen() = 0;
  virtual void Hide(bool onOff) = 0;
};
