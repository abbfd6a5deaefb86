#include "prx/prximport.h"

#include <cstring>

#include "prx/dominantbones.h"
#include "deform/influence.h"
#include "host/nodeops.h"
#include "prx/prxfile.h"
#include "ui/messages.h"
#include "ui/windows.h"
#include "model/svwarp.h"
#include "resources/string_ids.h"

namespace skelvane {

namespace {

constexpr char PRX_FILTER[] = "PRX files\0*.PRX\0";
constexpr unsigned ERROR_BOX = platform::MSGBOX_OK | platform::MSGBOX_ICONERROR;
constexpr unsigned WARNING_BOX = platform::MSGBOX_OK | platform::MSGBOX_ICONWARNING;

// Tells why the file was not read; true when it was.
bool reportRead(PrxReadResult result, const char* path, platform::Window owner) {
  switch (result) {
    case PrxReadResult::Read:
      return true;
    case PrxReadResult::CannotOpen:
      showMessage(owner, ERROR_BOX, loadResourceString(STRING_CANNOT_OPEN), path);
      return false;
    case PrxReadResult::TooManyBones:
      showMessage(owner, ERROR_BOX, loadResourceString(STRING_PRX_TOO_MANY_BONES), PRX_MAX_BONES, path);
      break;
    case PrxReadResult::NoMemory:
      showMessage(owner, ERROR_BOX, "%s", loadResourceString(STRING_ALLOCATION_ERROR));
      break;
    case PrxReadResult::BadFile:
      break;
  }
  showMessage(owner, ERROR_BOX, loadResourceString(STRING_FILE_ERROR), path);
  return false;
}

// The bound node's point count when it is a deformable geometric object at
// time 0, else 0; state receives its evaluation.
int boundPointCount(INode* bound, ObjectState& state) {
  if (!bound) return 0;
  state = nodeWorldState(bound, 0);
  Object* obj = state.obj;
  if (objectSuperClassId(obj) != SUPERCLASS_GEOMOBJECT || !obj->IsDeformable()) return 0;
  return obj->NumPoints();
}

// Gives every bone a full exclusion set of the n vertices: vertex v is
// excluded from a bone exactly when the file's row for that bone excludes the
// zone v falls in. fileIndex maps each bone of the list to its file index,
// since the list lost the file's bones that matched no node.
void applyExclusions(SkelvaneWarp* warp, PrxData& data, const int* fileIndex, const int* zones, int n) {
  data.clearDiagonal();
  const int bones = warp->boneCount();
  for (int k = 0; k < bones; ++k) {
    INode* bone = warp->boneAt(k);
    if (!bone) continue;
    InfluenceRecord r = copyInfluenceOf(warp->influence.get(), bone);
    if (!r || !resizeInfluence(r, static_cast<uint32_t>(n))) continue;
    const int row = fileIndex[k];
    for (int v = 0; v < n; ++v) {
      const int zone = zones[v];
      setExcluded(r, v, zone >= 0 && zone < bones && data.excludes(row, fileIndex[zone]));
    }
    storeInfluence(warp->influence.get(), bone, r);
  }
}

bool applyPrx(SkelvaneWarp* warp, Interface* ip, PrxData& data, platform::Window owner) {
  const int count = data.count();
  // Had before anything changes, so that without it the object stays as it was.
  std::unique_ptr<InfluenceTable> made = createInfluenceTable(count);
  if (!made) {
    showMessage(owner, ERROR_BOX, "%s", loadResourceString(STRING_ALLOCATION_ERROR));
    return false;
  }

  INode* nodes[PRX_MAX_BONES];
  for (int i = 0; i < count; ++i) {
    char name[PRX_NAME_SIZE + 1] = {};
    const std::string_view stored = prxBoneName(data.bone(i));
    std::memcpy(name, stored.data(), stored.size());
    nodes[i] = ip->FindNodeByName(name);
  }
  warp->replaceBones(nodes, count);

  warp->influence = std::move(made);
  InfluenceTable* table = warp->influence.get();
  // Compaction closes up the slots of names that found no node; bone k of the
  // list that remains is file bone fileIndex[k], by which the matrix is read.
  int fileIndex[PRX_MAX_BONES];
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    INode* bone = warp->boneAt(i);
    if (!bone) continue;
    fileIndex[kept++] = i;
    setEntryName(&table->entries[i], nodeName(bone));
    InfluenceRecord r = copyInfluenceOf(table, bone);
    if (!r) continue;
    r->falloff = data.bone(i).falloff;
    r->strength = data.bone(i).strength;
    r->selected = data.bone(i).selected;
    storeInfluence(table, bone, r);
  }
  warp->compactBones();
  if (warp->paramBlock) warp->paramBlock->SetValue(PARAM_MASTER_FRAME, ip->GetTime(), 0);

  ObjectState state;
  INode* bound = warp->boundNodeName[0] ? ip->FindNodeByName(warp->boundNodeName) : nullptr;
  const int n = boundPointCount(bound, state);
  if (n < 1) {
    showMessage(owner, WARNING_BOX, "%s", loadResourceString(STRING_NO_BOUND_NODE));
    return true;
  }
  Buffer<int> zones;
  if (!zones.tryAllocate(static_cast<size_t>(n), true) || !dominantBonesOfState(warp, n, zones.data(), &state, bound)) {
    showMessage(owner, WARNING_BOX, "%s", loadResourceString(STRING_EXCLUSIONS_FAILED));
    return true;
  }
  applyExclusions(warp, data, fileIndex, zones.data(), n);
  return true;
}

}  // namespace

bool importPrx(SkelvaneWarp* warp, Interface* ip, platform::Window owner) {
  if (!warp || !ip) return false;
  char file[OPEN_FILE_BUFFER_SIZE];
  if (!chooseOpenFile(owner, file, PRX_FILTER, loadResourceString(STRING_SELECT_PRX_FILE))) return false;
  return importPrxFile(warp, ip, file, owner);
}

bool importPrxFile(SkelvaneWarp* warp, Interface* ip, const char* path, platform::Window owner) {
  if (!warp || !ip || !path) return false;
  PrxData data;
  if (!reportRead(readPrxFile(path, data), path, owner)) return false;
  return applyPrx(warp, ip, data, owner);
}

}  // namespace skelvane
