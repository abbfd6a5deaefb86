/*
 * Fills a mesh with three copies of one bone shape from fixed tables. Positions are stored for all
 * three bones, but faces only for the first, so the build shifts those face indexes by one bone's
 * vertex count per copy. The loops run to fixed bounds, which means a change of shape must keep
 * the vertex order, the face table and the published counts in step.
 */
#include "model/iconmesh.h"

namespace skelvane {

namespace {

// Stride from one bone to the next in ICON_VERTS; three times 14 has to equal ICON_VERTEX_COUNT,
// 42.
constexpr int BONE_VERTS = 14;
// Three times 24 has to equal ICON_FACE_COUNT, 72, or the build would leave faces unset or write
// past the last one.
constexpr int BONE_FACES = 24;

// Per bone: 0-2 and 9-11 the wide cross-sections near the ends, 3-5 and 6-8
// the ends of the thin shaft, 12 and 13 the tips. Bone 0 lies along x, bone 1
// along y, bone 2 along z.
constexpr float ICON_VERTS[ICON_VERTEX_COUNT][3] = {
    {0.547572f, -0.098748f, 0.01493f},    {0.547572f, 0.098514f, -0.098959f},
    {0.547572f, 0.098514f, 0.128819f},    {0.437581f, -0.045465f, 0.01493f},
    {0.437581f, 0.045231f, -0.037433f},   {0.437581f, 0.045231f, 0.067293f},
    {-0.442087f, -0.045465f, 0.01493f},   {-0.442087f, 0.045231f, -0.037433f},
    {-0.442087f, 0.045231f, 0.067293f},   {-0.552078f, -0.098748f, 0.014931f},
    {-0.552078f, 0.098514f, -0.098959f},  {-0.552078f, 0.098514f, 0.12882f},
    {-0.650718f, 0.03276f, 0.014931f},    {0.646212f, 0.03276f, 0.01493f},

    {0.096378f, 0.549708f, 0.01493f},     {-0.100884f, 0.549708f, -0.09896f},
    {-0.100884f, 0.549708f, 0.128819f},   {0.043095f, 0.439717f, 0.01493f},
    {-0.047601f, 0.439717f, -0.037433f},  {-0.047601f, 0.439717f, 0.067293f},
    {0.043095f, -0.439951f, 0.01493f},    {-0.047601f, -0.439951f, -0.037432f},
    {-0.047601f, -0.439951f, 0.067293f},  {0.096378f, -0.549942f, 0.014931f},
    {-0.100884f, -0.549942f, -0.098959f}, {-0.100884f, -0.549942f, 0.12882f},
    {-0.03513f, -0.648582f, 0.014931f},   {-0.03513f, 0.648348f, 0.01493f},

    {-0.002253f, -0.098748f, -0.534895f}, {-0.116143f, 0.098514f, -0.534895f},
    {0.111636f, 0.098514f, -0.534895f},   {-0.002253f, -0.045465f, -0.424904f},
    {-0.054616f, 0.045231f, -0.424904f},  {0.05011f, 0.04523f, -0.424904f},
    {-0.002253f, -0.045465f, 0.454764f},  {-0.054616f, 0.045231f, 0.454764f},
    {0.05011f, 0.045231f, 0.454764f},     {-0.002253f, -0.098748f, 0.564755f},
    {-0.116142f, 0.098514f, 0.564755f},   {0.111637f, 0.098514f, 0.564755f},
    {-0.002253f, 0.03276f, 0.663395f},    {-0.002253f, 0.03276f, -0.633534f},
};

// The faces of bone 0; bones 1 and 2 repeat them on their own vertices.
constexpr DWORD BONE_FACE_VERTS[BONE_FACES][3] = {
    {0, 4, 1},   {0, 3, 4},   {1, 5, 2},   {1, 4, 5},   {2, 3, 0},    {2, 5, 3},
    {3, 7, 4},   {3, 6, 7},   {4, 8, 5},   {4, 7, 8},   {5, 6, 3},    {5, 8, 6},
    {6, 10, 7},  {6, 9, 10},  {7, 11, 8},  {7, 10, 11}, {8, 9, 6},    {8, 11, 9},
    {1, 13, 0},  {2, 13, 1},  {0, 13, 2},  {9, 12, 10}, {10, 12, 11}, {11, 12, 9},
};

}  // namespace

void buildIconMesh(Mesh& mesh) {
  // Without the memory the icon is an empty mesh.
  if (!mesh.setNumVerts(ICON_VERTEX_COUNT) || !mesh.setNumFaces(ICON_FACE_COUNT)) {
    // The vertices may have been had when the faces were not, so the whole mesh is replaced rather
    // than left half built.
    mesh = Mesh();
    return;
  }
  for (int i = 0; i < ICON_VERTEX_COUNT; ++i) mesh.setVert(i, ICON_VERTS[i][0], ICON_VERTS[i][1], ICON_VERTS[i][2]);
  for (int bone = 0; bone < 3; ++bone) {
    // Bone 2 starts at vertex 28, so its first face, number 48, turns {0, 4, 1} into 28, 32, 29;
    // its highest index is 28 + 13 = 41, the last vertex.
    const DWORD base = static_cast<DWORD>(bone * BONE_VERTS);
    for (int f = 0; f < BONE_FACES; ++f) {
      Face& face = mesh.faces[bone * BONE_FACES + f];
      face.setVerts(BONE_FACE_VERTS[f][0] + base, BONE_FACE_VERTS[f][1] + base, BONE_FACE_VERTS[f][2] + base);
      face.setSmGroup(0);
      face.setEdgeVisFlags(true, true, true);
    }
  }
  mesh.EnableEdgeList(true);
}

}  // namespace skelvane
