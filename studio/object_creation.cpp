/*
 * Runs one creation as a small state machine, from Waiting through Creating to Done or Cancelled.
 * The first press builds the object and node, and later mouse input goes through one sending step
 * that asks the callback, moves the node and changes the state. Once finished, further input is
 * ignored, so another object needs another instance.
 */
#include "studio/object_creation.h"

#include "host/object.h"
#include "scene/import/unique_names.h"

namespace studio {

ObjectCreation::ObjectCreation(scene::Scene& scene, ClassDesc& desc) : scene_(scene), desc_(desc) {}

ObjectCreation::~ObjectCreation() {
  if (state_ == State::Creating) cancel();
}

bool ObjectCreation::start() {
  // Create gives an untyped pointer, which dynamic_cast cannot take, so it is first named as the
  // Animatable it stands for.
  auto* obj = dynamic_cast<Object*>(static_cast<Animatable*>(desc_.Create(false)));
  if (!obj) return false;
  callback_ = obj->GetCreateMouseCallBack();
  const std::string name = scene::UniqueNames(scene_).take(desc_.ClassName(), "Object");
  node_ = callback_ ? scene_.createNode(name, nullptr, obj) : nullptr;
  if (!node_) {
    // Without a callback or a node nothing in the scene holds the object, so it is deleted here.
    obj->DeleteThis();
    callback_ = nullptr;
    return false;
  }
  state_ = State::Creating;
  return true;
}

void ObjectCreation::cancel() {
  if (node_) scene_.deleteNode(node_);
  node_ = nullptr;
  state_ = State::Cancelled;
}

void ObjectCreation::send(ViewExp* view, int msg, IPoint2 m) {
  const int answer = callback_->proc(view, msg, point_, 0, m, mat_);
  if (answer == CREATE_ABORT) {
    cancel();
    return;
  }
  node_->setLocalTM(mat_);
  // Counted after the call, so the callback sees the click's own index: first press 0, moves and
  // release 1, next press 2.
  if (msg == MOUSE_POINT) ++point_;
  if (answer == CREATE_STOP) state_ = State::Done;
}

void ObjectCreation::press(ViewExp& view, IPoint2 m) {
  if (finished()) return;
  if (state_ == State::Waiting && !start()) {
    state_ = State::Cancelled;
    return;
  }
  // Read before send raises the index. Later presses leave this false, so their releases send
  // nothing.
  dragging_ = point_ == 0;
  send(&view, MOUSE_POINT, m);
}

void ObjectCreation::move(ViewExp& view, IPoint2 m) {
  if (state_ == State::Creating) send(&view, MOUSE_MOVE, m);
}

void ObjectCreation::release(ViewExp& view, IPoint2 m) {
  if (state_ != State::Creating || !dragging_) return;
  dragging_ = false;
  send(&view, MOUSE_POINT, m);
}

void ObjectCreation::abort(ViewExp& view) {
  if (state_ == State::Waiting) {
    state_ = State::Cancelled;
    return;
  }
  if (state_ != State::Creating) return;
  // The callback is told, but an abort by the user cancels whatever it answers.
  callback_->proc(&view, MOUSE_ABORT, point_, 0, IPoint2{}, mat_);
  cancel();
}

}  // namespace studio
