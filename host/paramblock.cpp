/*
 * Holds typed parameter values that stay constant over time, and the two dimensions that convert
 * values for display. The factory at the end builds a block from a descriptor; reads convert from
 * a slot's own type to the one asked for, writes convert into it and then notify the block's
 * dependents.
 */
#include "host/paramblock.h"

#include <climits>
#include <cmath>
#include <vector>

namespace {

class DefaultDimension : public ParamDimension {
 public:
  const char* Name() const override { return "Default"; }
  float Convert(float v) const override { return v; }
  float UnConvert(float v) const override { return v; }
};

// Times are stored in ticks and shown in frames.
class TimeDimension : public ParamDimension {
 public:
  const char* Name() const override { return "Time"; }
  float Convert(float v) const override { return v / float(TICKS_PER_FRAME); }
  float UnConvert(float v) const override { return v * float(TICKS_PER_FRAME); }
};

DefaultDimension theDefaultDim;
TimeDimension theTimeDim;

// A float parameter read as an integer: toward zero, held to int's range, and
// 0 for NaN; a loaded file may hold any float there.
int floatToInt(float f) {
  // NaN fails both comparisons below and would reach the cast, where converting it to int is
  // undefined.
  if (std::isnan(f)) return 0;
  // The bound is 2^31, which a float holds exactly; INT_MAX has no float of its own and would
  // round up to it.
  if (f >= 2147483648.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

// The type picks the field in use: f for TYPE_FLOAT, i for integers and times. The other keeps its
// 0.
struct ParamValue {
  ParamType type;
  int i = 0;
  float f = 0.0f;
};

class ParamBlock : public IParamBlock {
 public:
  ParamBlock(std::vector<ParamValue> values, DWORD version) : values_(std::move(values)), version_(version) {}

  int NumParams() const override { return static_cast<int>(values_.size()); }
  // A bad index also gives TYPE_INT, so only a check against NumParams tells the two apart.
  ParamType GetParameterType(int i) const override { return valid(i) ? values_[i].type : TYPE_INT; }
  DWORD Version() const override { return version_; }

  bool GetValue(int i, TimeValue t, int& v, Interval& ivalid) override {
    if (!valid(i)) return false;
    const ParamValue& p = values_[i];
    v = p.type == TYPE_FLOAT ? floatToInt(p.f) : p.i;
    ivalid &= FOREVER;  // values are constant over time
    return true;
  }
  bool GetValue(int i, TimeValue t, float& v, Interval& ivalid) override {
    if (!valid(i)) return false;
    const ParamValue& p = values_[i];
    v = p.type == TYPE_FLOAT ? p.f : static_cast<float>(p.i);
    ivalid &= FOREVER;
    return true;
  }
  bool SetValue(int i, TimeValue t, int v) override {
    if (!valid(i)) return false;
    ParamValue& p = values_[i];
    if (p.type == TYPE_FLOAT) p.f = static_cast<float>(v); else p.i = v;
    NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
    return true;
  }
  bool SetValue(int i, TimeValue t, float v) override {
    if (!valid(i)) return false;
    ParamValue& p = values_[i];
    // Rounds to nearest, halves away from zero: writing 2.5 to an integer slot stores 3, while
    // reading 2.5 from a float slot as an integer gives 2.
    if (p.type == TYPE_FLOAT) p.f = v; else p.i = static_cast<int>(std::lround(v));
    NotifyDependents(FOREVER, PART_ALL, kRefMsgChange);
    return true;
  }

  RefTargetHandle Clone(RemapDir& remap) override { return new ParamBlock(values_, version_); }

 private:
  bool valid(int i) const { return i >= 0 && i < NumParams(); }
  std::vector<ParamValue> values_;
  DWORD version_;
};

}  // namespace

ParamDimension* defaultDim = &theDefaultDim;
ParamDimension* stdTimeDim = &theTimeDim;

IParamBlock* CreateParameterBlock(const ParamBlockDescID* pdesc, int count, DWORD version) {
  if (!pdesc || count < 0) return nullptr;
  std::vector<ParamValue> values;
  values.reserve(count);
  // Only the type is taken from the descriptor, so the array need not outlive this call.
  for (int i = 0; i < count; ++i) values.push_back(ParamValue{pdesc[i].type});
  return new ParamBlock(std::move(values), version);
}
