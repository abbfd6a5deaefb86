#pragma once
// Whether a plug-in folder or module may be loaded from: a module runs with
// the user's rights, so it and the folder it is found in must be owned by
// the running user or root and writable by no one else. A symlink is judged
// by its target.
#include <string>

namespace scene {

// Empty when path may be trusted, or when it cannot be examined (the
// loader then reports it cannot be read); else what makes it untrusted, as
// a phrase to follow "plug-in PATH: " ("is writable by its group and by
// anyone (mode 0777)").
std::string untrustedBecause(const std::string& path);

}  // namespace scene
