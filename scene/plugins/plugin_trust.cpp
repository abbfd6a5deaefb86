/*
 * Judges a path by the owner and write bits of what it resolves to. The owner is tested first, so
 * a path failing both tests is reported for its owner alone.
 */
#include "scene/plugins/plugin_trust.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace scene {
namespace {

// Gives "root (uid 0)", or just "uid 1234" when that user has no passwd entry.
std::string userName(uid_t uid) {
  const passwd* entry = getpwuid(uid);
  const std::string number = "uid " + std::to_string(uid);
  return entry && entry->pw_name ? std::string(entry->pw_name) + " (" + number + ")" : number;
}

std::string octalMode(mode_t mode) {
  char text[8];
  // The mask drops the file type, so 0100664 shows as 0664 and the text fits its buffer.
  std::snprintf(text, sizeof text, "%04o", static_cast<unsigned>(mode & 07777));
  return text;
}

}  // namespace

std::string untrustedBecause(const std::string& path) {
  struct stat target {};
  if (stat(path.c_str(), &target) != 0) return {};
  std::string subject = "is";
  struct stat link {};
  // stat has followed the link already; lstat only serves to name the target in the message.
  if (lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    std::error_code ec;
    subject = "links to " + std::filesystem::canonical(path, ec).string() + ", which is";
  }
  const uid_t self = geteuid();
  if (target.st_uid != self && target.st_uid != 0)
    return subject + " owned by " + userName(target.st_uid) + ", not by the running user or root";
  const bool group = target.st_mode & S_IWGRP, others = target.st_mode & S_IWOTH;
  if (group || others)
    return subject + " writable by " + (group && others ? "its group and by anyone" : group ? "its group" : "anyone") +
           " (mode " + octalMode(target.st_mode) + ")";
  return {};
}

}  // namespace scene
