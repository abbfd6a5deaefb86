#pragma once
// A scene's skeleton objects as one skinned character, the form a glTF file
// takes: joints that carry the bones' frames over a range of frames, and per
// skeleton object its bound mesh at the master frame with inverse bind
// matrices and per-vertex joints and weights.
//
// A bone's motion from its master frame M to its frame F at a time is the map
// p ↦ F · diag(hF) · diag(1/hM) · Mᵀ · (p − oM) + oF in unit coordinates. A
// joint whose world matrix is the frame with its half-extents as a scale,
// J = [axes · diag(h) | origin], and whose inverse bind matrix is J at the
// master time inverted, moves a vertex by exactly that map: J(t) · J(master)⁻¹.
// The scale is non-uniform, which a child joint cannot inherit without shear,
// so the joints stand side by side under one skeleton root rather than in the
// bones' hierarchy.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "host/mesh.h"
#include "scene/graph/node.h"

namespace cli {

class Context;

// A joint's world transformation: translation, rotation (x, y, z, w) and
// scale, as glTF nodes and animation channels hold them.
struct JointPose {
  std::array<double, 3> translation{0, 0, 0};
  std::array<double, 4> rotation{0, 0, 0, 1};
  std::array<double, 3> scale{1, 1, 1};
};

// A bone frame: axes in columns 0-2 and origin in column 3 of three rows, then
// the half-extents.
struct FrameValues {
  std::array<std::array<double, 4>, 3> m{};
  std::array<double, 3> half{1, 1, 1};
};

struct CharacterJoint {
  std::string name;                 // the bone's node, or the still joint's name
  JointPose rest;                   // at the master frame of the first skeleton object that has it
  std::vector<JointPose> samples;   // one per frame of the range; empty for the still joint
  std::vector<FrameValues> frames;  // the bone's frames at those times
};

struct Influence {
  int joint;     // in the skin's joint list
  float weight;  // the weights of a vertex add up to 1
};

struct CharacterSkin {
  std::string skeletonObject, meshName;
  Mesh mesh;                                 // in world space at the master frame
  std::vector<int> joints;                   // into CharacterJoints
  std::vector<FrameValues> master;           // per skin joint, the bone's frame at the master time
  std::vector<std::vector<Influence>> influences;  // per vertex
};

struct SkinnedCharacter {
  std::vector<CharacterJoint> joints;
  std::vector<CharacterSkin> skins;
  std::vector<int> frames;  // the frames sampled, in order
};

// The character of the skeleton objects held by warps (each with a bound
// mesh), sampled at frames first ... last. Bones that several skeleton
// objects share with the same minimum width share their joint. false with one
// sentence in error when a skeleton object cannot be read.
bool buildCharacter(Context& ctx, const std::vector<scene::Node*>& warps, int first, int last,
                    SkinnedCharacter& out, std::string& error);

// The pose of a joint that carries frame f; a mirrored frame turns its x axis
// round and takes the mirror into the scale.
JointPose jointPose(const FrameValues& f);
// The inverse of the joint's matrix for frame f, column major.
std::array<double, 16> inverseBindMatrix(const FrameValues& f);
// Where the bone moves p from its master frame to frame now.
std::array<double, 3> boneMotion(const FrameValues& master, const FrameValues& now, const std::array<double, 3>& p);

// Keeps each vertex's k largest weights and scales them to add up to 1 again.
void keepLargestInfluences(CharacterSkin& skin, int k);

}  // namespace cli
