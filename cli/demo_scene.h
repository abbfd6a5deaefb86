#pragma once
// The built-in scene of `skelvane demo`: an arm. A tube of radius 1.5 and
// length 30 along +z (2930 vertices) and a chain of bone objects along its
// axis: the shoulder at the tube's start, then the elbow, wrist and hand
// every 10 units, so the three links are the upper arm, the forearm and the
// hand. Over 60 frames the shoulder, elbow and wrist turn about +y (the arm
// bends towards +x) and the hand moves out from 10 to 14 units past the
// wrist, stretching the last link. The skeleton object takes the three links
// as its bones and the tube as its bound node, and the tube is bound to it.
#include <string>

#include "cli/context.h"

namespace cli {

constexpr const char* DEMO_MESH_NODE = "Arm";
constexpr const char* DEMO_SKELETON_NODE = "Skeleton";
constexpr int DEMO_LAST_FRAME = 60;

// Builds the arm and gives it to ctx, making the skeleton object through the
// loaded plug-in; false with the reason in error.
bool buildDemoScene(Context& ctx, std::string& error);

// The benchmark scene of `skelvane demo --big`: a cylinder of radius 5 and
// height 200 along +z, 500 sides by 200 rings (100,002 vertices with the cap
// centres), and a chain of 20 bone objects up its axis, one every 10 units
// from a root at its base. Every link turns about x or y, in turn, from frame
// 0 to frame BIG_LAST_FRAME, so the chain is in a new pose at every frame.
// The skeleton object takes the 20 links as its bones and the cylinder as its
// bound node, and the cylinder is bound to it.
constexpr const char* BIG_MESH_NODE = "Cylinder";
constexpr int BIG_BONES = 20;
constexpr int BIG_LAST_FRAME = 100;

bool buildBigScene(Context& ctx, std::string& error);

}  // namespace cli
