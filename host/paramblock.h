#pragma once
// Parameter blocks: typed values (int, float, time) held by the host, read and
// written at a time. Reads narrow a validity interval; writes tell dependents.
#include <vector>

#include "host/interval.h"
#include "host/ref.h"

enum ParamType { TYPE_INT = 0, TYPE_FLOAT = 1, TYPE_TIMEVALUE = 2 };

// One parameter of a block's descriptor.
struct ParamBlockDescID {
  ParamType type;
  void* user;       // unused by the host
  bool animatable;  // keys are not supported; values are constant over time
  DWORD id;
};

// How a parameter's value is shown to the user.
class ParamDimension {
 public:
  virtual ~ParamDimension() = default;
  virtual const char* Name() const = 0;
  // Value as shown for an internal value (frames for times).
  virtual float Convert(float value) const = 0;
  virtual float UnConvert(float value) const = 0;
};
extern ParamDimension* defaultDim;
extern ParamDimension* stdTimeDim;

class IParamBlock : public ReferenceTarget {
 public:
  SClass_ID SuperClassID() override { return SUPERCLASS_PARAMBLOCK; }
  Class_ID ClassID() override { return Class_ID(0x2000, 0); }

  virtual int NumParams() const = 0;
  virtual ParamType GetParameterType(int i) const = 0;
  virtual DWORD Version() const = 0;

  // False when i is out of range; int reads of float parameters truncate and
  // float reads of int parameters convert.
  virtual bool GetValue(int i, TimeValue t, int& v, Interval& ivalid) = 0;
  virtual bool GetValue(int i, TimeValue t, float& v, Interval& ivalid) = 0;
  virtual bool SetValue(int i, TimeValue t, int v) = 0;
  virtual bool SetValue(int i, TimeValue t, float v) = 0;

  int GetInt(int i, TimeValue t = 0) { int v = 0; Interval iv = FOREVER; GetValue(i, t, v, iv); return v; }
  float GetFloat(int i, TimeValue t = 0) { float v = 0; Interval iv = FOREVER; GetValue(i, t, v, iv); return v; }
};

// A new block built from the descriptor, every value 0. Copies go through Clone.
IParamBlock* CreateParameterBlock(const ParamBlockDescID* pdesc, int count, DWORD version);
