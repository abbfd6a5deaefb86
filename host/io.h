#pragma once
// The scene file's chunk writer and reader as objects see them: chunks with
// 16-bit ids holding byte payloads, nested inside the record the host opens
// for each object.
#include <cstdint>

using USHORT = uint16_t;
using ULONG = uint32_t;

enum IOResult : int { IO_OK = 0, IO_ERROR = 1, IO_END = 2 };

class ISave {
 public:
  virtual ~ISave() = default;
  virtual void BeginChunk(USHORT id) = 0;
  virtual void EndChunk() = 0;
  // Writes n bytes; *written gets the count written. IO_OK on success.
  virtual IOResult Write(const void* buf, ULONG n, ULONG* written) = 0;
};

class ILoad {
 public:
  virtual ~ILoad() = default;
  // Opens the next chunk at the current level; IO_END when none is left.
  virtual IOResult OpenChunk() = 0;
  virtual USHORT CurChunkID() = 0;
  // Bytes of the open chunk not yet read (or skipped into sub-chunks).
  virtual ULONG CurChunkRemaining() = 0;
  // Reads n bytes of the open chunk; a read past its end fails with IO_ERROR.
  virtual IOResult Read(void* buf, ULONG n, ULONG* read) = 0;
  // Closes the open chunk, skipping whatever was not read.
  virtual IOResult CloseChunk() = 0;
  // Refuses the record for a number that is no file number (host/file_number.h),
  // naming the field and the kind and stored name of what it belongs to
  // ("falloff", "bone", "Upper"); the host words the message. Load then fails.
  virtual void RefuseNumber(const char* field, const char* ownerKind, const char* ownerName, float value) = 0;
};
