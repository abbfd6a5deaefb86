#pragma once
// The Influence Editor's pictures for the host's command line, handed out
// through the automation table.
#include "host/automation.h"

namespace skelvane {

int editorPicture(Animatable* warp, int view, int drawMesh, EditorPictureSink sink, void* context);
int editorInfluencePicture(Animatable* warp, int view, const char* bone, EditorPictureSink sink, void* context);

}  // namespace skelvane
