#pragma once
// The skeleton module's automation interface: what the host's command line can
// ask of a skeleton object without the command panel. The module exports
// SkelvaneAutomationTable, which returns the table; the host finds it by name.
// Messages the operations show go through the window system as usual.
#include <cstdint>

class Animatable;
class INode;

constexpr const char* SKELVANE_AUTOMATION_SYMBOL = "SkelvaneAutomationTable";
constexpr int SKELVANE_AUTOMATION_VERSION = 6;

// Receives the Influence Editor's back buffer: width x height pixels of
// 0x00RRGGBB, top row first, rows stride pixels apart. Valid only during the call.
using EditorPictureSink = void (*)(void* context, const uint32_t* pixels, int width, int height, int stride);
// Receives one vertex's weights: the bones (indices into the bone list) and
// their weights, count of each, valid only during the call.
using BlendWeightSink = void (*)(void* context, int vertex, const int* bones, const float* weights, int count);
// Results of editorInfluencePicture besides 1 (drawn) and 0 (no editor).
constexpr int INFLUENCE_PICTURE_NO_SUCH_BONE = -1;
constexpr int INFLUENCE_PICTURE_NOT_PAINTED = -2;  // no bound mesh, or its points do not match

struct SkelvaneAutomation {
  int version;  // SKELVANE_AUTOMATION_VERSION
  // Each returns 1 when the change was made and 0 when it was refused,
  // including when warp is not a skeleton object.
  //
  // Installs the n nodes, in order, as the bones (as confirming the bone
  // chooser does).
  int (*setBones)(Animatable* warp, INode* const* nodes, int n);
  // Makes the node of that name the bound node (as confirming the bound-node
  // chooser does).
  int (*acceptBoundNode)(Animatable* warp, const char* name);
  // Imports the PRX file at path (as the rollup's "Import PRX" does with that
  // file chosen). 1 when its bones were imported, also when its exclusions
  // could not be; 0 when the file was not read and nothing changed.
  int (*importPrxFile)(Animatable* warp, const char* path);
  // Opens the Influence Editor on warp as its rollup's button would, at the
  // host's current time, with view 0-6 (Front, Back, Right, Left, Top, Bottom,
  // User) active and the bound mesh drawn or not; hands the back buffer to
  // sink and closes the editor again. 1 when drawn; 0 when warp is not a
  // skeleton object or the editor cannot open (no bones, say).
  int (*editorPicture)(Animatable* warp, int view, int drawMesh, EditorPictureSink sink, void* context);
  // The same with the bound mesh painted by one bone's influence. bone is the
  // node name of one of warp's bones or, when no bone has that name, its index
  // in the bone list in decimal digits.
  int (*editorInfluencePicture)(Animatable* warp, int view, const char* bone, EditorPictureSink sink,
                                void* context);
  // Sets which vertices of the bound mesh bone (an index into the bone list)
  // leaves alone: excluded holds one byte per vertex, non-zero for a vertex
  // the bone ignores. The bone's record then covers vertexCount vertices; its
  // falloff, strength and selection stay. 0 when warp is not a skeleton
  // object, bone is out of range or its slot empty, or memory runs out.
  int (*setExclusions)(Animatable* warp, int bone, const unsigned char* excluded, int vertexCount);
  // The weights the deformation blends each of the n points (x, y, z in
  // world space, as the bound mesh reaches the deformation) with at the
  // host's current time: for every vertex in order, the bones whose weight
  // takes part and that weight, the blend dividing by their sum; none for a
  // vertex no bone moves. 0 when warp is not a skeleton object or memory runs
  // out.
  int (*deformationWeights)(Animatable* warp, const float* points, int n, BlendWeightSink sink, void* context);
  // The frame of bone (an index into the bone list) at time t, as the
  // deformation builds it: frame holds three rows of four floats, the bone's
  // unit axes in world space in columns 0-2 and its origin in column 3, then
  // its three half-extents. The bone's kind (1 geometry, 2 linked bone), or
  // 0 when the slot is empty, the bone cannot serve, bone is out of range or
  // warp is not a skeleton object.
  int (*boneFrame)(Animatable* warp, int bone, int t, float* frame);
};

using SkelvaneAutomationTableFn = const SkelvaneAutomation* (*)();
