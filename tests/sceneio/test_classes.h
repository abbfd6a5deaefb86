/*
 * Supplies an object class and the descriptor through which a loader can create it. A test sets
 * value, held and fault on an object; Save then either writes value normally or takes the wrong
 * path chosen by fault, and Load reads value back. The held pointer goes through the reference
 * methods and not through the chunk.
 */
#pragma once
// A plug-in-like class for the scene-file tests: it counts its live objects,
// writes one value in a chunk of its own, holds one reference, and can be told
// to misuse the chunk writer in each of the ways the host must catch.
#include <cstdint>

#include "host/classdesc.h"
#include "host/object.h"

namespace sceneio {

constexpr SClass_ID TRACKED_SUPER_CLASS = 0x7E00;
constexpr Class_ID TRACKED_CLASS_ID(0x7E57, 1);
constexpr USHORT TRACKED_CHUNK = 0x10;

enum class SaveFault { None, ReportsFailure, LeavesChunkOpen, EndsUnopenedChunk, MixesBytesAndChunks };

// Being inline, this is one counter for the whole program, even when several source files include
// the header.
inline int liveTracked = 0;

class TrackedObject : public Object {
 public:
  TrackedObject() { ++liveTracked; }
  ~TrackedObject() override {
    // Must run in this destructor: once it has finished, virtual calls no longer reach the
    // NumRefs, GetReference and SetReference overrides of this class.
    DeleteAllRefsFromMe();
    --liveTracked;
  }

  SClass_ID SuperClassID() override { return TRACKED_SUPER_CLASS; }
  Class_ID ClassID() override { return TRACKED_CLASS_ID; }
  void GetClassName(std::string& s) override { s = "Tracked"; }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int i) override { return i == 0 ? held : nullptr; }
  void SetReference(int i, RefTargetHandle t) override {
    if (i == 0) held = t;
  }

  IOResult Save(ISave* isave) override {
    ULONG n = 0;
    switch (fault) {
      case SaveFault::ReportsFailure:
        return IO_ERROR;
      // This case and the next two return IO_OK, so the host cannot learn of the misuse from the
      // result.
      case SaveFault::LeavesChunkOpen:
        isave->BeginChunk(TRACKED_CHUNK);
        return IO_OK;
      case SaveFault::EndsUnopenedChunk:
        isave->EndChunk();
        return IO_OK;
      // Begin and end calls balance here; the only fault is a nested chunk following four raw
      // bytes in the same chunk.
      case SaveFault::MixesBytesAndChunks:
        isave->BeginChunk(TRACKED_CHUNK);
        isave->Write(&value, 4, &n);
        isave->BeginChunk(TRACKED_CHUNK);
        isave->EndChunk();
        isave->EndChunk();
        return IO_OK;
      case SaveFault::None:
        break;
    }
    isave->BeginChunk(TRACKED_CHUNK);
    const IOResult r = isave->Write(&value, 4, &n);
    isave->EndChunk();
    return r;
  }
  IOResult Load(ILoad* iload) override {
    IOResult r;
    // Chunks with another id are opened and closed unread. Each chunk is closed before a failed
    // read is returned. The loop stops at the first result other than IO_OK: IO_END is the normal
    // end and becomes IO_OK, anything else is passed on.
    while ((r = iload->OpenChunk()) == IO_OK) {
      ULONG n = 0;
      const IOResult read = iload->CurChunkID() == TRACKED_CHUNK ? iload->Read(&value, 4, &n) : IO_OK;
      iload->CloseChunk();
      if (read != IO_OK) return read;
    }
    return r == IO_END ? IO_OK : r;
  }

  uint32_t value = 0;
  ReferenceTarget* held = nullptr;
  SaveFault fault = SaveFault::None;
};

class TrackedDesc : public ClassDesc {
 public:
  int IsPublic() override { return 1; }
  // Cast to Animatable before the pointer turns into void, so that a caller casting it back to
  // Animatable gets the right address.
  void* Create(bool) override { return static_cast<Animatable*>(new TrackedObject); }
  const char* ClassName() override { return "Tracked"; }
  SClass_ID SuperClassID() override { return TRACKED_SUPER_CLASS; }
  Class_ID ClassID() override { return TRACKED_CLASS_ID; }
  const char* Category() override { return ""; }
};

}  // namespace sceneio
