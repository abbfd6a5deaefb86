/*
 * Serves parameter values from arrays that a test fills and can inspect. Both GetValue overloads
 * go through read, which logs the request and cuts the caller's interval down to the parameter's
 * own.
 */
#pragma once
// A parameter block of seven int-valued parameters whose reads narrow the
// validity by a chosen interval per parameter, and that records each read and
// its own deletion.
#include <array>
#include <vector>

#include "host/paramblock.h"

class NarrowingBlock : public IParamBlock {
 public:
  struct Read {
    int index;
    TimeValue t;
    bool asInt;
  };

  // Until a test sets an interval, FOREVER leaves the caller's validity as it was. The flag is
  // optional, but must outlive the block.
  explicit NarrowingBlock(bool* deleted = nullptr) : deleted_(deleted) { narrowing.fill(FOREVER); }
  ~NarrowingBlock() override {
    if (deleted_) *deleted_ = true;
  }

  int NumParams() const override { return 7; }
  ParamType GetParameterType(int i) const override { return i == 1 ? TYPE_TIMEVALUE : TYPE_INT; }
  DWORD Version() const override { return 1; }
  bool GetValue(int i, TimeValue t, int& v, Interval& ivalid) override { return read(i, t, true, ivalid, v); }
  bool GetValue(int i, TimeValue t, float& v, Interval& ivalid) override {
    int n = 0;
    const bool ok = read(i, t, false, ivalid, n);
    v = static_cast<float>(n);
    return ok;
  }
  bool SetValue(int i, TimeValue, int v) override { return valid(i) && (values[i] = v, true); }
  // The cast drops the fraction, so 2.9 is stored as 2.
  bool SetValue(int i, TimeValue, float v) override { return valid(i) && (values[i] = static_cast<int>(v), true); }

  std::array<Interval, 7> narrowing;
  std::array<int, 7> values{};
  std::vector<Read> reads;

 private:
  static bool valid(int i) { return i >= 0 && i < 7; }
  bool read(int i, TimeValue t, bool asInt, Interval& ivalid, int& v) {
    // A bad index is not logged and leaves the interval alone.
    if (!valid(i)) return false;
    reads.push_back({i, t, asInt});
    ivalid &= narrowing[i];
    v = values[i];
    return true;
  }
  bool* deleted_;
};
