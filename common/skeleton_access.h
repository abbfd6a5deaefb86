#pragma once
// What the command line and the studio do with skeleton objects, which the host
// knows only as a plug-in class: making one, reaching the module's automation
// table, and recognising the binding modifiers the skeleton object gives bound
// nodes.
#include <string>
#include <vector>

#include "host/automation.h"
#include "host/object.h"
#include "scene/graph/scene.h"
#include "scene/plugins/plugin_manager.h"

namespace common {

// The binding modifier's class, as the skeleton module publishes it.
constexpr SClass_ID BINDING_SUPER_CLASS_ID = SUPERCLASS_WSM_MODIFIER;
constexpr Class_ID BINDING_CLASS_ID(0x36596560, 0x36596561);

// The loaded skeleton module's automation table; none, with the reason in
// error, when no module exports one of this version.
const SkelvaneAutomation* skeletonAutomation(const scene::PluginManager& plugins, std::string& error);
// A new skeleton object made by its plug-in; none, with the reason in error.
Object* createSkeleton(const scene::PluginManager& plugins, std::string& error);

// How many bones the skeleton object warp holds: its references after the
// parameter block that lead somewhere.
int boneCount(ReferenceMaker* warp);

bool isBinding(Modifier* mod);
// Whether one of node's warps is a binding to the skeleton object warp.
bool isBoundTo(scene::Node* node, Object* warp);
// The nodes, in scene order, with at least one binding to a skeleton object.
std::vector<scene::Node*> boundNodes(scene::Scene& scene);

}  // namespace common
