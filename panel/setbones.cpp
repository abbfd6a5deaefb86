// Installing a chosen bone list with its rebuilt influence table.
#include <cstring>

#include "deform/influence.h"
#include "host/nodeops.h"
#include "ui/messages.h"
#include "panel/choosers.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {


// Entries keep a name cut to BONE_NAME_SIZE − 1 characters, so two names that
// agree that far would share one record; they count as the same name.
bool sameEntryName(INode* a, INode* b) { return std::strncmp(nodeName(a), nodeName(b), BONE_NAME_SIZE - 1) == 0; }

// Copies the bone's record from the current table into entry k of the fresh
// one; false when memory for the copy or its store was not had.
bool carryRecord(InfluenceTable* current, InfluenceTable* fresh, int k, INode* bone) {
  InfluenceRecord r = copyInfluenceOf(current, bone);
  if (!r) return false;
  const uint32_t vertexCount = r->vertexCount;
  storeInfluence(fresh, bone, r);
  return fresh->entries[k].record->vertexCount == vertexCount;
}

}  // namespace

bool setBones(SkelvaneWarp* warp, Interface* ip, INode* const* nodes, int n) {
  if (!warp || !nodes || n <= 0) return false;
  // A list longer than the bone slots is refused whole rather than cut: cutting
  // would silently drop chosen bones, and with them the records of bones the
  // object already had. Nothing is lost, and the choice can be made again.
  if (n > MAX_BONES) {
    showMessage(ip ? ip->GetMainWindow() : nullptr, platform::MSGBOX_OK | platform::MSGBOX_ICONERROR,
                loadResourceString(STRING_TOO_MANY_BONES), n, MAX_BONES);
    return false;
  }
  for (int k = 0; k < n; ++k) {
    if (!nodes[k]) return false;
  }
  for (int i = 0; i < n; ++i) {
    for (int j = i + 1; j < n; ++j) {
      if (!sameEntryName(nodes[i], nodes[j])) continue;
      showMessage(ip ? ip->GetMainWindow() : nullptr, platform::MSGBOX_OK | platform::MSGBOX_ICONERROR,
                  loadResourceString(STRING_DUPLICATE_BONE_NAMES), nodeName(nodes[i]));
      return false;
    }
  }

  std::unique_ptr<InfluenceTable> fresh = createInfluenceTable(n);
  if (!fresh) return false;
  for (int k = 0; k < n; ++k) {
    setEntryName(&fresh->entries[k], nodeName(nodes[k]));
    if (findEntry(warp->influence.get(), nodeName(nodes[k])) < 0) continue;
    // A bone that stays would lose its record: the list stays as it was instead.
    if (!carryRecord(warp->influence.get(), fresh.get(), k, nodes[k])) return false;
  }
  warp->influence = std::move(fresh);
  warp->replaceBones(nodes, n);
  return true;
}

}  // namespace skelvane
