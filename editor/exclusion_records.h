#pragma once
// What the exclusion commands do first.

// Brings every bone's record to the snapshot mesh's vertex count and counts
// the selected bones. Without one, string 64 is shown and the result is
// false; the records stay resized. Needs the edited object, its bones and the mesh.
bool prepareExclusionRecords();
