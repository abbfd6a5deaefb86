#pragma once
// The callback through which the three choosers drive the host's
// pick-by-name dialog. One implementation serves them all; a NodePick says
// what each lists, highlights and does with the choice. The callback holds
// its title in a text buffer of its own.
#include "host/interface.h"

namespace skelvane {

class SkelvaneWarp;

// 255 characters and the terminator.
constexpr int PICK_TEXT_SIZE = 256;

struct NodePick {
  int titleId;
  int titleTailId;  // a second text after the first; 0 for none
  bool singleSelection;
  bool (*filter)(SkelvaneWarp* warp, INode* node);
  bool (*highlight)(SkelvaneWarp* warp, INode* node);
  // What confirming does; none keeps the first chosen node's name for chosenName.
  void (*apply)(SkelvaneWarp* warp, Interface* ip, const INodeTab& nodes);
};

// "Add/remove bones for Skelvane": every node that can serve as a bone, the
// current bones highlighted; confirming installs the chosen nodes as the bones.
extern const NodePick PICK_BONES;
// "Select bones for group operations": the object's bones, the selected ones
// highlighted; confirming selects exactly the chosen bones.
extern const NodePick PICK_GROUP;
// "Select bound node": one node that is not a bone, the current bound node
// highlighted; confirming leaves the chosen node's name in the buffer that
// held the title.
extern const NodePick PICK_BOUND_NODE;

class NodePickCallback : public PickByNameCallback {
 public:
  NodePickCallback(const NodePick& pick, SkelvaneWarp* warp, Interface* ip);
  const char* Title() override { return text_; }
  const char* ButtonText() override;
  bool SingleSelection() override { return pick_.singleSelection; }
  bool UseFilter() override { return true; }
  bool Filter(INode* node) override { return pick_.filter(warp_, node); }
  bool UseResultProc() override { return true; }
  void ResultProc(const INodeTab& nodes) override;
  bool CustomHighlight() override { return true; }
  bool Highlight(INode* node) override { return pick_.highlight(warp_, node); }

  // The chosen node's name, cut to 255 characters, for a pick without apply;
  // none until a node was handed to ResultProc.
  const char* chosenName() const { return chosen_ ? text_ : nullptr; }

 private:
  const NodePick& pick_;
  SkelvaneWarp* warp_;
  Interface* ip_;
  char text_[PICK_TEXT_SIZE];
  bool chosen_ = false;
};

}  // namespace skelvane
