#pragma once
// The selected bones' exclusion sets, edited with the vertex selection.
// Results: 1 done, 0 refused (or declined).

enum class ExclusionOp { Exclude, Include, SelectExcluded };

// Excludes the selected vertices from the selected bones, includes them
// again, or selects the vertices excluded from them (with Shift held in the
// keys snapshot, the only ones selected). Without a mesh string 53, without
// a selected bone string 64.
int applyExclusion(ExclusionOp op);
// Excludes from each selected bone every vertex dominated by a bone outside
// its chain of ancestors and descendants; never clears an exclusion.
int excludeUnlinked();
// After the user confirms string 97, clears every bone's exclusion set.
int resetExclusion();
