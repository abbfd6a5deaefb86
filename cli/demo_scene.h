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

}  // namespace cli
