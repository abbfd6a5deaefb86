#pragma once
// The plug-in module's own resources: its string table, cursor images,
// dialogs, menu, toolbar bitmap and icon, and the directory through which the
// host reaches them.
#include <span>

#include "platform/resources.h"

namespace skelvane {

// Every string of the table, in id order.
std::span<const platform::StringResource> stringTable();
// The nine cursor images, each under its resource name.
std::span<const platform::CursorResource> cursorImages();
// The skeleton object's rollup (101) and the bones' influence dialog ("IDD_SVE").
std::span<const platform::DialogTemplate> dialogTemplates();
// The Influence Editor's menu bar ("IDR_SVE_MENU").
std::span<const platform::MenuTemplate> menuTemplates();
// The Influence Editor's toolbar strip (104).
std::span<const platform::BitmapResource> bitmapImages();
// The Influence Editor window's icon ("SVE_ICON").
std::span<const platform::IconResource> iconImages();

// The module's resource directory, for the ModuleInstance the host makes.
extern "C" __attribute__((visibility("default"))) const platform::ResourceDirectory* SkelvaneResources();

}  // namespace skelvane
