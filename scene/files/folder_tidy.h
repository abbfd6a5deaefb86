#pragma once
// What a writer does in a folder before it puts its files there: finishes the
// groups whose writers were killed (their journals, scene/files/group_journal.h)
// and removes the hidden files of killed writes (scene/files/hidden_names.h).
// A file is another writer's live one while that writer holds its lock (its
// own, or its group's journal's), and is then left alone. A journal that
// cannot be read is said to be damaged on standard error and left, with its
// group's files, as it is: nothing is renamed or removed on its word.
#include <string>
#include <vector>

namespace scene {

// targets: the names in folder the caller is about to put in place, holding
// their locks (scene/files/write_lock.h). A killed group that names one of
// them must be finished first: the empty string, or why it cannot be.
// Other groups that cannot be finished are told of on standard error.
std::string tidyFolder(const std::string& folder, const std::vector<std::string>& targets);

}  // namespace scene
