#pragma once
// The editor's picture for the host's command line. The module exports
// SkelvaneEditorPicture; the host finds it by name and needs nothing else of
// the editor, so this header holds only the names and the types.
#include <cstdint>

class Animatable;

constexpr const char* EDITOR_PICTURE_SYMBOL = "SkelvaneEditorPicture";

// Receives the back buffer: width x height pixels of 0x00RRGGBB, top row
// first, rows stride pixels apart. Valid only during the call.
using EditorPictureSink = void (*)(void* context, const uint32_t* pixels, int width, int height, int stride);

// Opens the editor on the skeleton object warp as its rollup's button would,
// at the host's current time, with view 0-6 (Front, Back, Right, Left, Top,
// Bottom, User) active and the bound mesh drawn or not; hands the back buffer
// to sink and closes the editor again. 1 when it was drawn; 0 when warp is
// not a skeleton object or the editor cannot open (no bones, say).
using EditorPictureFn = int (*)(Animatable* warp, int view, int drawMesh, EditorPictureSink sink, void* context);
