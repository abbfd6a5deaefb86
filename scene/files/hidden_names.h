#pragma once
// The hidden files the writers keep beside what they write, by name:
//   .NAME.tmp-XXXXXX          a write's temporary file, renamed to NAME when whole
//   .skelvane-new-TAG-NAME    a group's file staged for NAME
//   .skelvane-old-TAG-NAME    a second name for NAME's previous contents during a group's commit
//   .skelvane-journal-TAG     the group's journal, whose creation reserves TAG in the folder
//   .skelvane-lock-NAME       the lock writers of NAME take turns at
// TAG and XXXXXX are six letters or digits. No name holds a process id: a
// later run tells a stale file from a live one by the lock its writer holds
// on it or on its group's journal.
#include <string>

namespace scene {

struct HiddenName {
  enum class Kind { None, Temporary, Staged, Previous, Journal, Lock };
  Kind kind = Kind::None;
  std::string tag;   // Staged, Previous, Journal
  std::string name;  // Temporary: the name written; Staged, Previous, Lock: the target's name
};

// What a file name in a written folder is, by its form alone.
HiddenName classifyHidden(const std::string& fileName);

// The mkstemp template of a temporary file for fileName.
std::string temporaryTemplate(const std::string& fileName);
std::string stagedName(const std::string& tag, const std::string& name);
std::string previousName(const std::string& tag, const std::string& name);
// The mkstemp template of a journal, and the name of the journal of tag.
std::string journalTemplate();
std::string journalName(const std::string& tag);
std::string lockName(const std::string& name);

// name in folder, as the folder was given: the empty folder is the current one.
std::string inFolder(const std::string& folder, const std::string& name);

}  // namespace scene
