#pragma once
// Placing a new object with the mouse: the object's creation callback gets
// every mouse message of the creation with its click index and the matrix of
// the new node, which the node takes after each call. The first press makes
// the object and its node; a press is a click, and so is the release that
// ends the first drag; moves in between are moves at the next click index.
// The callback ends the creation (the node stays) or cancels it (the node
// goes); aborting (right button, Escape) cancels it too.
#include "host/classdesc.h"
#include "host/gfx.h"
#include "scene/graph/scene.h"

namespace studio {

class ObjectCreation {
 public:
  enum class State { Waiting, Creating, Done, Cancelled };

  ObjectCreation(scene::Scene& scene, ClassDesc& desc);
  ObjectCreation(const ObjectCreation&) = delete;
  ObjectCreation& operator=(const ObjectCreation&) = delete;
  // A creation still running is cancelled.
  ~ObjectCreation();

  void press(ViewExp& view, IPoint2 m);
  void move(ViewExp& view, IPoint2 m);
  void release(ViewExp& view, IPoint2 m);
  void abort(ViewExp& view);

  State state() const { return state_; }
  bool finished() const { return state_ == State::Done || state_ == State::Cancelled; }
  // The new node while it is being placed and once it is done; none otherwise.
  scene::Node* node() const { return node_; }
  ClassDesc& classDesc() const { return desc_; }

 private:
  // Sends one message and acts on the answer.
  void send(ViewExp* view, int msg, IPoint2 m);
  bool start();
  void cancel();

  scene::Scene& scene_;
  ClassDesc& desc_;
  State state_ = State::Waiting;
  scene::Node* node_ = nullptr;
  CreateMouseCallBack* callback_ = nullptr;
  Matrix3 mat_{true};
  int point_ = 0;         // the click index of the next click
  bool dragging_ = false;  // the button of the first click is still down
};

}  // namespace studio
