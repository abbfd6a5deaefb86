#pragma once
// The plug-in module's own resources: its string table, its cursor images and
// the directory through which the host reaches both.
#include <span>

#include "platform/resources.h"

// Every string of the table, in id order.
std::span<const platform::StringResource> stringTable();
// The nine cursor images, each under its resource name.
std::span<const platform::CursorResource> cursorImages();

// The module's resource directory, for the ModuleInstance the host makes.
extern "C" __attribute__((visibility("default"))) const platform::ResourceDirectory* SkelvaneResources();
