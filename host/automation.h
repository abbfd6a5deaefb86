#pragma once
// The skeleton module's automation interface: what the host's command line can
// ask of a skeleton object without the command panel. The module exports
// SkelvaneAutomationTable, which returns the table; the host finds it by name.
// Messages the operations show go through the window system as usual.
class Animatable;
class INode;

constexpr const char* SKELVANE_AUTOMATION_SYMBOL = "SkelvaneAutomationTable";
constexpr int SKELVANE_AUTOMATION_VERSION = 2;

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
};

using SkelvaneAutomationTableFn = const SkelvaneAutomation* (*)();
