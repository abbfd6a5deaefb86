#pragma once
// The host's scene node: a place in the hierarchy, a transform controller, an
// object offset, the base object (reference 0) and the bound space-warp
// modifiers (references 1 … n, in binding order), and the evaluation of all of
// that into a world state.
#include <string>
#include <vector>

#include "host/inode.h"
#include "scene/graph/controller.h"
#include "scene/graph/generation.h"
#include "scene/graph/pipeline.h"

namespace scene {

class NodeNames;

class Node : public INode {
 public:
  // generation is the counter of the scene the node lives in and names its
  // index of nodes by name, where the node keeps its entry; both must outlive the node.
  Node(std::string name, Generation& generation, NodeNames& names, bool isRoot = false);
  ~Node() override;

  // INode
  const char* GetName() override { return name_.c_str(); }
  // Sets the name as it stands; the scene's unique names are kept by Scene::renameNode.
  void SetName(const char* name) override;
  INode* GetParentNode() override { return parent_; }
  int NumberOfChildren() override { return static_cast<int>(children_.size()); }
  INode* GetChildNode(int i) override;
  bool IsRootNode() override { return isRoot_; }
  Object* GetObjectRef() override { return object_; }
  const ObjectState& EvalWorldState(TimeValue t, bool evalHidden = true) override;
  // The milliseconds the warps took in the last evaluation that ran them.
  double lastWarpMs() const { return pipeline_.modifierMs(); }
  Matrix3 GetNodeTM(TimeValue t, Interval* valid = nullptr) override;
  Matrix3 GetObjectTM(TimeValue t, Interval* valid = nullptr) override;
  Matrix3 GetObjectTMBeforeWarps(TimeValue t, Interval* valid = nullptr) override;
  Matrix3 GetObjectTMAfterWarps(TimeValue t, Interval* valid = nullptr) override;
  bool IsHidden() override { return hidden_; }
  bool Selected() override { return selected_; }
  bool IsFrozen() override { return frozen_; }
  void Hide(bool onOff) override { hidden_ = onOff; }
  void GetClassName(std::string& s) override { s = "Node"; }

  // References
  int NumRefs() override { return 1 + static_cast<int>(warps_.size()); }
  RefTargetHandle GetReference(int i) override;
  // Clearing a warp slot removes it, so the warp list never holds gaps.
  void SetReference(int i, RefTargetHandle rtarg) override;
  RefResult NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                             RefMessage message) override;

  // Hierarchy. setParent fails (false) for none, for the node itself or one of
  // its descendants, for the root node and for a node of another scene (whose
  // changes this scene's counter would not see); the local transformation is kept.
  Node* parent() const { return parent_; }
  const std::vector<Node*>& children() const { return children_; }
  bool setParent(Node* parent);
  // Moves every child under parent, in their order, as setParent would one
  // after the other; for a node about to go.
  void moveChildrenTo(Node* parent);

  const std::string& name() const { return name_; }

  const Controller& controller() const { return controller_; }
  void setController(const Controller& c);
  // A static controller with this local matrix.
  void setLocalTM(const Matrix3& local) { setController(Controller(local)); }
  Matrix3 localTM(TimeValue t, Interval* valid = nullptr) const { return controller_.localTM(t, valid); }

  const Matrix3& objectOffset() const { return offset_; }
  void setObjectOffset(const Matrix3& offset);

  // Makes reference 0 point at obj; an old object that nothing else refers to is deleted.
  void setObjectRef(Object* obj);

  int numWarps() const { return static_cast<int>(warps_.size()); }
  Modifier* warp(int i) const { return i >= 0 && i < numWarps() ? warps_[i] : nullptr; }
  // Appends a modifier as the last warp; fails for none and for one already bound here.
  bool addWarp(Modifier* mod);
  // Drops the reference; the modifier is deleted when nothing else refers to it.
  bool removeWarp(Modifier* mod);

  void setFrozen(bool on) { frozen_ = on; }
  void setSelected(bool on) { selected_ = on; }

  // The object with its object transformation, before any warp: what the
  // node's first warp receives.
  ObjectState stateBeforeWarps(TimeValue t);

 private:
  // Something the evaluation depends on changed: every cache in the scene is
  // stale and the node's dependents are told.
  void changed();
  bool hasWarps() const { return !warps_.empty(); }
  void dropChild(Node* child);

  // A world transformation worked out before, with the scene generation it
  // holds for. Two are kept: a deformation asks every bone and its parent
  // for its transformation at the master time and at the current time, turn
  // about, and each walk up the chain would otherwise start again.
  struct KeptTM {
    bool kept = false;
    TimeValue time = 0;
    uint64_t generation = 0;
    Matrix3 tm;
    Interval valid;
  };
  KeptTM keptTM_[2];
  int keptLast_ = 0;  // the entry filled last
  // The entry for t in that generation, or none.
  const KeptTM* keptAt(TimeValue t, uint64_t generation) const;

  std::string name_;
  Generation* generation_;
  NodeNames* names_;
  bool isRoot_;
  Node* parent_ = nullptr;
  std::vector<Node*> children_;
  Controller controller_;
  Matrix3 offset_{true};
  Object* object_ = nullptr;
  std::vector<Modifier*> warps_;
  bool hidden_ = false, frozen_ = false, selected_ = false;

  Pipeline pipeline_;
  ObjectState plainState_;     // the answer without warps
  ObjectState reentryState_;   // the answer to a call made while this node evaluates
  bool evaluating_ = false;
  bool notifying_ = false;
};

}  // namespace scene
