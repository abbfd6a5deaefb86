#pragma once
// What a rollup's controls are called when a command of theirs becomes an
// undo step. Most controls say what they do by their text; a button whose
// text shows a value instead (a node's name in place of its template text)
// is named by the caption of the group box around it.
#include <map>
#include <string>

#include "platform/resources.h"

namespace scene {

class ControlCaptions {
 public:
  explicit ControlCaptions(const platform::DialogTemplate& dialog);

  // The name of a command of control id, which shows the text shown now.
  std::string name(int id, const std::string& shown) const;

 private:
  struct Caption {
    std::string text;   // the template's
    std::string group;  // of the innermost group box holding the control; empty for none
  };
  std::map<int, Caption> captions_;
};

}  // namespace scene
