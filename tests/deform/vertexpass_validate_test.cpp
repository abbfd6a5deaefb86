// What the vertex pass asks of its inputs before it runs.
#include "deform/vertexpass.h"

#include <gtest/gtest.h>

#include <vector>

#include "deform/passbone.h"

using namespace skelvane;

namespace {

// Holds the storage behind a pass over two bones and 20 points, and leaves scratch, normals,
// editor copy and kept weights for each case to attach. The pass views bones and points through
// spans into this object, so a copy's pass would still refer to the original's arrays.
struct PassInputs {
  PassInputs() {
    BoneFrame frame;
    initBoneFrame(frame);
    makePassBone(bones[0], frame, frame, 1.0f, 1.0f, nullptr);
    makePassBone(bones[1], frame, frame, 1.0f, 1.0f, nullptr);
    pass.bones = bones;
    pass.points = points;
    // Sized once bones and points are set, but not attached: a case that changes nothing has a
    // pass without scratch.
    scratch.resize(pass.scratchNeeded());
  }
  PassBone bones[2];
  std::vector<Point3> points = std::vector<Point3>(20, Point3(0.5f, 0, 0));
  // One fewer than the 20 points, so a span over it has the wrong count until a case resizes it.
  std::vector<Point3> others = std::vector<Point3>(19);
  std::vector<float> scratch;
  KeptWeights kept;
  VertexPass pass;
};

struct ValidateCase {
  const char* name;
  // A plain function pointer, so the lambdas can't capture and reach the inputs only through their
  // argument.
  void (*change)(PassInputs&);
  bool valid;
};

class VertexPassValidate : public ::testing::TestWithParam<ValidateCase> {};

TEST_P(VertexPassValidate, AcceptsOnlyWhatItCanRun) {
  PassInputs in;
  GetParam().change(in);
  EXPECT_EQ(in.pass.Validate(), GetParam().valid);
}

// n must not exceed the scratch size, as first() requires; the cases ask for all of it or one
// float less.
std::span<float> scratchOf(PassInputs& in, size_t n) { return std::span<float>(in.scratch).first(n); }

INSTANTIATE_TEST_SUITE_P(
    Inputs, VertexPassValidate,
    ::testing::Values(
        ValidateCase{"ScratchOfTheNeededSize",
                     [](PassInputs& in) { in.pass.scratch = scratchOf(in, in.pass.scratchNeeded()); }, true},
        ValidateCase{"ScratchOneFloatShort",
                     [](PassInputs& in) { in.pass.scratch = scratchOf(in, in.pass.scratchNeeded() - 1); }, false},
        ValidateCase{"NoScratchWithoutKeptWeights", [](PassInputs&) {}, false},
        ValidateCase{"KeptWeightsStillNeedTheScratchToWeighIn", [](PassInputs& in) { in.pass.kept = &in.kept; }, false},
        ValidateCase{"KeptWeightsWithTheScratch",
                     [](PassInputs& in) {
                       in.pass.kept = &in.kept;
                       in.pass.scratch = in.scratch;
                     },
                     true},
        ValidateCase{"NoBones",
                     [](PassInputs& in) {
                       // Full scratch is attached first, so that the empty bone span alone decides
                       // the result.
                       in.pass.scratch = in.scratch;
                       in.pass.bones = {};
                     },
                     false},
        ValidateCase{"NormalsOfAnotherCount",
                     [](PassInputs& in) {
                       // With scratch in place, 19 normals against 20 points are the only
                       // mismatch.
                       in.pass.scratch = in.scratch;
                       in.pass.normals = in.others;
                     },
                     false},
        ValidateCase{"EditorCopyOfAnotherCount",
                     [](PassInputs& in) {
                       in.pass.scratch = in.scratch;
                       in.pass.editorCopy = in.others;
                     },
                     false},
        ValidateCase{"NormalsAndCopyOnePerPoint",
                     [](PassInputs& in) {
                       in.pass.scratch = in.scratch;
                       // Resized from 19 to 20 before the spans are taken, since growing the
                       // vector may move its storage and leave them dangling.
                       in.others.resize(in.points.size());
                       in.pass.normals = in.others;
                       in.pass.editorCopy = in.others;
                     },
                     true}),
    [](const ::testing::TestParamInfo<ValidateCase>& info) { return info.param.name; });

}  // namespace
