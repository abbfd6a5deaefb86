#pragma once
// The callbacks through which the three choosers drive the host's
// pick-by-name dialog. Each holds its title in a text buffer of its own.
#include "host/interface.h"

class SkelvaneWarp;

// 255 characters and the terminator.
constexpr int PICK_TEXT_SIZE = 256;

// "Add/remove bones for Skelvane": every node that can serve as a bone, the
// current bones highlighted; confirming installs the chosen nodes as the bones.
class BonePickCallback : public PickByNameCallback {
 public:
  BonePickCallback(SkelvaneWarp* warp, Interface* ip);
  const char* Title() override { return title_; }
  const char* ButtonText() override;
  bool SingleSelection() override { return false; }
  bool UseFilter() override { return true; }
  bool Filter(INode* node) override;
  bool UseResultProc() override { return true; }
  void ResultProc(const INodeTab& nodes) override;
  bool CustomHighlight() override { return true; }
  bool Highlight(INode* node) override;

 private:
  SkelvaneWarp* warp_;
  Interface* ip_;
  char title_[PICK_TEXT_SIZE];
};

// "Select bones for group operations": the object's bones, the selected ones
// highlighted; confirming selects exactly the chosen bones.
class GroupPickCallback : public PickByNameCallback {
 public:
  explicit GroupPickCallback(SkelvaneWarp* warp);
  const char* Title() override { return title_; }
  const char* ButtonText() override;
  bool SingleSelection() override { return false; }
  bool UseFilter() override { return true; }
  bool Filter(INode* node) override;
  bool UseResultProc() override { return true; }
  void ResultProc(const INodeTab& nodes) override;
  bool CustomHighlight() override { return true; }
  bool Highlight(INode* node) override;

 private:
  SkelvaneWarp* warp_;
  char title_[PICK_TEXT_SIZE];
};

// "Select bound node": one node that is not a bone, the current bound node
// highlighted; confirming leaves the chosen node's name in the buffer that
// held the title.
class BoundNodePickCallback : public PickByNameCallback {
 public:
  explicit BoundNodePickCallback(SkelvaneWarp* warp);
  const char* Title() override { return text_; }
  const char* ButtonText() override;
  bool SingleSelection() override { return true; }
  bool UseFilter() override { return true; }
  bool Filter(INode* node) override;
  bool UseResultProc() override { return true; }
  void ResultProc(const INodeTab& nodes) override;
  bool CustomHighlight() override { return true; }
  bool Highlight(INode* node) override;

  // The chosen node's name, cut to 255 characters; none until a node was
  // handed to ResultProc.
  const char* chosenName() const { return chosen_ ? text_ : nullptr; }

 private:
  SkelvaneWarp* warp_;
  const char* boundNodeName_;  // the object's, read by Highlight; none without an object
  char text_[PICK_TEXT_SIZE];
  bool chosen_ = false;
};
