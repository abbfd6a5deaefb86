#include "scene/graph/node.h"

#include <algorithm>
#include <utility>

#include "scene/graph/node_names.h"

namespace scene {
namespace {

// a × b; with an identity operand the other one comes back unchanged, flags and all.
Matrix3 compose(const Matrix3& a, const Matrix3& b) {
  if (a.IsIdentity()) return b;
  if (b.IsIdentity()) return a;
  return a * b;
}

}  // namespace

Node::Node(std::string name, Generation& generation, NodeNames& names, bool isRoot)
    : name_(std::move(name)), generation_(&generation), names_(&names), isRoot_(isRoot) {
  names_->add(this);
}

Node::~Node() {
  names_->remove(this);
  // Children left without a parent answer another transformation.
  generation_->bump();
  if (parent_) parent_->dropChild(this);
  for (Node* c : children_) c->parent_ = nullptr;
}

void Node::SetName(const char* name) {
  names_->remove(this);
  name_ = name ? name : "";
  names_->add(this);
}

INode* Node::GetChildNode(int i) {
  return i >= 0 && i < NumberOfChildren() ? children_[i] : nullptr;
}

RefTargetHandle Node::GetReference(int i) {
  if (i == 0) return object_;
  return warp(i - 1);
}

void Node::SetReference(int i, RefTargetHandle rtarg) {
  if (i == 0) {
    object_ = dynamic_cast<Object*>(rtarg);
    return;
  }
  const int w = i - 1;
  if (w < 0 || w >= numWarps()) return;
  if (rtarg) {
    warps_[w] = dynamic_cast<Modifier*>(rtarg);
  } else {
    warps_.erase(warps_.begin() + w);
  }
}

RefResult Node::NotifyRefChanged(Interval changeInt, RefTargetHandle hTarget, PartID& partID,
                                 RefMessage message) {
  if (message == kRefMsgTargetDeleted) {
    if (hTarget && hTarget == object_) {
      // The object is on its way out and drops this reference itself.
      object_ = nullptr;
      changed();
      return REF_SUCCEED;
    }
    auto it = std::find(warps_.begin(), warps_.end(), hTarget);
    if (it != warps_.end()) {
      DeleteReference(1 + static_cast<int>(it - warps_.begin()));
      changed();
    }
    return REF_SUCCEED;
  }
  // The host passes a change on to this node's dependents itself.
  if (message == kRefMsgChange) generation_->bump();
  return REF_SUCCEED;
}

void Node::changed() {
  generation_->bump();
  // References may form cycles (a binding refers to the node it is bound to).
  if (notifying_) return;
  notifying_ = true;
  NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
  notifying_ = false;
}

bool Node::setParent(Node* parent) {
  if (!parent || parent == this || isRoot_ || parent->generation_ != generation_) return false;
  // Only a node with children can have the new parent below it, so placing
  // a node before its children, as the scene-file loader places every node,
  // walks up no chain.
  if (!children_.empty()) {
    for (Node* a = parent; a; a = a->parent_) {
      if (a == this) return false;
    }
  }
  if (parent == parent_) return true;
  if (parent_) parent_->dropChild(this);
  parent_ = parent;
  parent->children_.push_back(this);
  changed();
  return true;
}

void Node::moveChildrenTo(Node* parent) {
  // Taken out all at once, not one by one from the front of the list.
  const std::vector<Node*> children = std::exchange(children_, {});
  for (Node* c : children) {
    c->parent_ = nullptr;
    c->setParent(parent);
  }
}

// Nodes mostly leave from the end of a list (a scene deletes its newest node
// first), so the search starts there.
void Node::dropChild(Node* child) {
  const auto it = std::find(children_.rbegin(), children_.rend(), child);
  if (it != children_.rend()) children_.erase(std::next(it).base());
}

void Node::setController(const Controller& c) {
  controller_ = c;
  changed();
}

void Node::setObjectOffset(const Matrix3& offset) {
  offset_ = offset == Matrix3(true) ? Matrix3(true) : offset;
  changed();
}

void Node::setObjectRef(Object* obj) {
  MakeRefByID(FOREVER, 0, obj);
  changed();
}

bool Node::addWarp(Modifier* mod) {
  if (!mod || std::find(warps_.begin(), warps_.end(), mod) != warps_.end()) return false;
  warps_.push_back(nullptr);
  if (MakeRefByID(FOREVER, NumRefs() - 1, mod) != REF_SUCCEED) {
    warps_.pop_back();
    return false;
  }
  changed();
  return true;
}

bool Node::removeWarp(Modifier* mod) {
  auto it = std::find(warps_.begin(), warps_.end(), mod);
  if (!mod || it == warps_.end()) return false;
  DeleteReference(1 + static_cast<int>(it - warps_.begin()));
  changed();
  return true;
}

const Node::KeptTM* Node::keptAt(TimeValue t, uint64_t generation) const {
  for (const KeptTM& k : keptTM_)
    if (k.kept && k.time == t && k.generation == generation) return &k;
  return nullptr;
}

Matrix3 Node::GetNodeTM(TimeValue t, Interval* valid) {
  if (isRoot_) return Matrix3(true);
  // Every change to a controller, a link or a node bumps the generation, so
  // an entry of the current one still answers for the whole chain.
  const uint64_t generation = generation_->value();
  if (const KeptTM* k = keptAt(t, generation)) {
    if (valid) *valid &= k->valid;
    return k->tm;
  }
  // The nodes up to the first ancestor whose transformation is known (the
  // root's is the identity), walked without recursion so that a hierarchy of
  // any depth is evaluated; then each one's from the one above it, kept. A
  // chain as deep as a rig's goes on the stack, a deeper one to the heap.
  constexpr size_t ON_STACK = 256;
  Node* stackChain[ON_STACK];
  std::vector<Node*> heapChain;
  size_t depth = 0;
  Matrix3 above(true);
  Interval aboveValid = FOREVER;
  for (Node* n = this;; n = n->parent_) {
    if (depth == ON_STACK) heapChain.assign(stackChain, stackChain + ON_STACK);
    if (depth < ON_STACK) stackChain[depth] = n;
    else heapChain.push_back(n);
    ++depth;
    Node* p = n->parent_;
    if (!p || p->isRoot_) break;
    if (const KeptTM* k = p->keptAt(t, generation)) {
      above = k->tm;
      aboveValid = k->valid;
      break;
    }
  }
  Node* const* chain = depth <= ON_STACK ? stackChain : heapChain.data();
  for (size_t i = depth; i-- > 0;) {
    Node* n = chain[i];
    Interval chainValid = FOREVER;
    const Matrix3 local = n->controller_.localTM(t, &chainValid);
    const Matrix3 world = n->parent_ ? compose(local, above) : local;
    chainValid &= aboveValid;
    n->keptLast_ ^= 1;
    n->keptTM_[n->keptLast_] = KeptTM{true, t, generation, world, chainValid};
    above = world;
    aboveValid = chainValid;
  }
  if (valid) *valid &= aboveValid;
  return above;
}

Matrix3 Node::GetObjectTM(TimeValue t, Interval* valid) { return compose(offset_, GetNodeTM(t, valid)); }

Matrix3 Node::GetObjectTMBeforeWarps(TimeValue t, Interval* valid) { return GetObjectTM(t, valid); }

Matrix3 Node::GetObjectTMAfterWarps(TimeValue t, Interval* valid) {
  if (!object_ || !hasWarps()) return GetObjectTM(t, valid);
  const bool inside = evaluating_;
  const ObjectState& os = EvalWorldState(t);
  if (valid && !inside) *valid &= pipeline_.validity();
  if (const Matrix3* tm = os.GetTM()) {
    if (valid) *valid &= os.tmValid();
    return *tm;
  }
  // The warps put the points in world space.
  Matrix3 identity;
  identity.IdentityMatrix();
  return identity;
}

ObjectState Node::stateBeforeWarps(TimeValue t) {
  Object* evaluated = object_->Eval(t).obj;
  ObjectState s(evaluated ? evaluated : object_);
  Interval tmValid = FOREVER;
  const Matrix3 tm = GetObjectTM(t, &tmValid);
  s.SetTM(&tm, tmValid);
  return s;
}

const ObjectState& Node::EvalWorldState(TimeValue t, bool evalHidden) {
  if (!object_) {
    plainState_ = ObjectState();
    return plainState_;
  }
  if (!hasWarps()) {
    plainState_ = stateBeforeWarps(t);
    return plainState_;
  }
  // A warp that evaluates this very node (a skeleton using the bound node as a
  // bone) sees the object before the warps instead of recursing.
  if (evaluating_) {
    reentryState_ = stateBeforeWarps(t);
    return reentryState_;
  }
  const uint64_t generation = generation_->value();
  if (pipeline_.holds(t, generation)) return pipeline_.state();

  Interval tmValid = FOREVER;
  const Matrix3 tm = GetObjectTM(t, &tmValid);
  evaluating_ = true;
  const ObjectState& result = pipeline_.run(t, object_, tm, tmValid, warps_, this, generation);
  evaluating_ = false;
  return result;
}

}  // namespace scene
