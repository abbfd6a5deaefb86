#pragma once
// The journal of a group of files put in place together (common/staged_files.h),
// ".skelvane-journal-TAG" in their folder. Made empty when the group begins, it
// reserves TAG and holds the group's lock; replaced whole (a temporary file,
// flushed, then renamed over it) by the list of the group's names once every
// staged file is written, which is the point from which the group is put in
// place; replaced once more when a failed commit takes its files back; removed
// when the group is done. A writer that finds one whose lock no one holds
// finishes what it records (scene/files/folder_tidy.h).
//
// Form: the line "skelvane journal 1 STATE COUNT CRC\n", STATE "forward" or
// "back", CRC the CRC-32 of the rest in eight hex digits; then COUNT entries,
// each '1' (the name had a file before) or '0', the file name and a zero byte.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace scene {

struct GroupJournal {
  enum class State {
    Staging,  // the empty journal: nothing is in place yet
    Forward,  // every staged file is written; each goes in place
    Back,     // a commit failed; what was replaced comes back
  };
  struct Entry {
    std::string name;  // in the journal's folder
    bool hadPrevious = false;
  };
  State state = State::Staging;
  std::vector<Entry> entries;
};

// The most a journal may take: far more than the names of any group.
inline constexpr size_t MAX_JOURNAL_BYTES = size_t(16) << 20;

std::string encodeJournal(const GroupJournal& journal);
// False with why in reason (a clause) when bytes are no journal of this form.
bool decodeJournal(std::string_view bytes, GroupJournal& journal, std::string& reason);
// Reads the open journal fd, at most MAX_JOURNAL_BYTES; as decodeJournal.
bool readJournal(int fd, GroupJournal& journal, std::string& reason);

}  // namespace scene
