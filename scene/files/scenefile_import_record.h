#pragma once
// The import record in scene files: the chunk beside the nodes that says what
// model file the scene was imported from. A scene without a record has no
// such chunk.
#include "scene/files/scenefile_reader.h"
#include "scene/files/scenefile_writer.h"
#include "scene/graph/scene.h"

namespace scene {

// The empty string, or why the record cannot be saved (import_record_check.h).
std::string saveImportRecord(const ImportRecord& record, ChunkWriter& out);
// Throws SceneFileFault for a damaged record.
ImportRecord loadImportRecord(const ChunkTree& tree, int chunk);

}  // namespace scene
