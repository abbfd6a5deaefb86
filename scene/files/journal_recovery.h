#pragma once
// Finishing what a group's journal records (scene/files/group_journal.h), by
// its writer after a failed commit or by a later writer after a kill. Only
// the group's own hidden files are renamed or removed, and the names it
// records, which lie in the journal's folder.
#include <string>

#include "scene/files/group_journal.h"

namespace scene {

// Forward: every staged file still there goes in place. Back: every name
// gets back what it held, or goes when it held nothing. Staging: nothing was
// placed. Then the journal of tag is removed. The empty string, or what could
// not be done, in clauses joined by "; "; the journal then stays, so that a
// later writer tries again.
std::string settleJournal(const std::string& folder, const std::string& tag, const GroupJournal& journal);

}  // namespace scene
