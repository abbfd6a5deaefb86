#pragma once
// A reference maker that holds one reference and records every message it is
// sent, with the name of a node target as it was when the message came.
#include <string>
#include <vector>

#include "host/inode.h"
#include "host/ref.h"

namespace scenetest {

class RecordingMaker : public ReferenceMaker {
 public:
  struct Message {
    RefMessage message;
    std::string nodeName;
  };

  explicit RecordingMaker(ReferenceTarget* target = nullptr) {
    if (target) MakeRefByID(FOREVER, 0, target);
  }
  ~RecordingMaker() override { DeleteAllRefsFromMe(); }

  SClass_ID SuperClassID() override { return 0x7E57; }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int i) override { return i == 0 ? target_ : nullptr; }
  void SetReference(int i, RefTargetHandle t) override {
    if (i == 0) target_ = t;
  }
  RefResult NotifyRefChanged(Interval, RefTargetHandle h, PartID&, RefMessage m) override {
    auto* node = dynamic_cast<INode*>(h);
    messages.push_back({m, node ? node->GetName() : ""});
    return REF_SUCCEED;
  }

  int count(RefMessage m) const {
    int n = 0;
    for (const Message& r : messages) n += r.message == m;
    return n;
  }

  std::vector<Message> messages;

 private:
  RefTargetHandle target_ = nullptr;
};

}  // namespace scenetest
