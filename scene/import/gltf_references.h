#pragma once
// The files a glTF document names (buffers, images, and whatever else it
// gives a "uri"), judged before any reader sees them: each must be a data:
// URI or a file inside the model's folder (model_folder.h). The readers'
// own file access is held to the folder as well (confined_io_system.h);
// this look at the document also catches the names they would not open
// (images) and words an absolute path as such.
#include <cstdint>
#include <istream>
#include <string>

#include "scene/import/model_folder.h"

namespace scene {

// Reads in, a file of fileSize bytes. When it is a glTF document, as JSON
// text or binary (.glb), the first URI that leads outside folder, as a
// phrase; else empty. A document that is not valid JSON is left to the
// reader, which words its own refusal.
std::string gltfReferenceProblem(std::istream& in, uint64_t fileSize, const ModelFolder& folder);

}  // namespace scene
