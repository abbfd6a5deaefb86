/*
 * Checks a parameter block from its creation by descriptor to typed access, change messages and
 * cloning, and the scaling of the time dimension. Values are addressed by their position in the
 * descriptor, and a bad position is answered with false. Blocks without a dependent are released
 * with DeleteThis.
 */
#include "host/paramblock.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

namespace {

// The tests use these positions as indices: 0 is the integer, 1 the time, 2 the float.
const ParamBlockDescID kDesc[] = {
    {TYPE_INT, nullptr, false, 0},
    {TYPE_TIMEVALUE, nullptr, false, 1},
    {TYPE_FLOAT, nullptr, true, 2},
};

// Holds one reference and notes the messages that come from it. The destructor drops the
// reference, so the block is not left with a dependent that is gone.
class Watcher : public ReferenceMaker {
 public:
  ~Watcher() override { DeleteAllRefsFromMe(); }
  SClass_ID SuperClassID() override { return 0x99; }
  int NumRefs() override { return 1; }
  RefTargetHandle GetReference(int) override { return block; }
  void SetReference(int, RefTargetHandle t) override { block = t; }
  RefResult NotifyRefChanged(Interval, RefTargetHandle h, PartID&, RefMessage m) override {
    if (h == block) messages.push_back(m);
    return REF_SUCCEED;
  }
  RefTargetHandle block = nullptr;
  std::vector<RefMessage> messages;
};

TEST(ParamBlock, CreatedFromTheDescriptorWithZeroValues) {
  IParamBlock* pb = CreateParameterBlock(kDesc, 3, 1);
  ASSERT_NE(pb, nullptr);
  EXPECT_EQ(pb->NumParams(), 3);
  EXPECT_EQ(pb->Version(), 1u);
  EXPECT_EQ(pb->GetParameterType(1), TYPE_TIMEVALUE);
  EXPECT_EQ(pb->GetInt(0), 0);
  EXPECT_EQ(pb->GetFloat(2), 0.0f);
  pb->DeleteThis();
}

TEST(ParamBlock, TypedReadsAndWritesAtATime) {
  IParamBlock* pb = CreateParameterBlock(kDesc, 3, 1);
  pb->SetValue(1, 0, 1600);
  pb->SetValue(2, 0, 0.001f);
  int ticks = 0;
  float width = 0;
  Interval valid(0, 100);
  EXPECT_TRUE(pb->GetValue(1, 50, ticks, valid));
  EXPECT_TRUE(pb->GetValue(2, 50, width, valid));
  EXPECT_EQ(ticks, 1600);
  EXPECT_EQ(width, 0.001f);
  // Constant values narrow nothing; the caller's interval stays.
  EXPECT_EQ(valid, Interval(0, 100));
  // Three parameters have the indices 0 to 2, so 3 and -1 are just outside at either end.
  EXPECT_FALSE(pb->GetValue(3, 0, ticks, valid));
  EXPECT_FALSE(pb->SetValue(-1, 0, 1));
  pb->DeleteThis();
}

// A float parameter read as an integer goes toward zero and stays within
// int's range, whatever float a loaded file put there.
TEST(ParamBlock, FloatsReadAsIntegersStayInRange) {
  // Casting a float outside int's range is undefined in C++, so such values must be clamped first;
  // NaN reads as 0. 2147483520 is the largest float below 2^31 and must come through unchanged.
  const struct {
    float stored;
    int read;
  } cases[] = {{2.9f, 2},          {-2.9f, -2},        {3.4e10f, INT_MAX},         {-3.4e10f, INT_MIN},
               {INFINITY, INT_MAX}, {-INFINITY, INT_MIN}, {std::nanf(""), 0}, {2147483520.0f, 2147483520}};
  IParamBlock* pb = CreateParameterBlock(kDesc, 3, 1);
  for (const auto& c : cases) {
    pb->SetValue(2, 0, c.stored);
    EXPECT_EQ(pb->GetInt(2), c.read) << c.stored;
  }
  pb->DeleteThis();
}

TEST(ParamBlock, WritesNotifyDependentsAndCopiesAreIndependent) {
  Watcher w;
  IParamBlock* pb = CreateParameterBlock(kDesc, 3, 1);
  w.MakeRefByID(FOREVER, 0, pb);
  pb->SetValue(0, 0, 1);
  EXPECT_EQ(w.messages, std::vector<RefMessage>{kRefMsgChange});

  RemapDir remap;
  // The clone takes the value 1 but not the watcher: writing 7 to it changes neither pb nor the
  // message count.
  IParamBlock* copy = static_cast<IParamBlock*>(remap.CloneRef(pb));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->GetInt(0), 1);
  copy->SetValue(0, 0, 7);
  EXPECT_EQ(pb->GetInt(0), 1);
  EXPECT_EQ(w.messages.size(), 1u);
  copy->DeleteThis();
}

TEST(ParamDimension, TimeShowsFrames) {
  // One frame is 160 ticks, so 1600 ticks show as 10; defaultDim passes numbers through.
  EXPECT_EQ(stdTimeDim->Convert(1600.0f), 10.0f);
  EXPECT_EQ(stdTimeDim->UnConvert(10.0f), 1600.0f);
  EXPECT_EQ(defaultDim->Convert(0.25f), 0.25f);
}

}  // namespace
