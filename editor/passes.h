#pragma once
// The editor's passes over the bound mesh: which bone dominates each vertex,
// or how large one bone's share of its weight is, with the edited skeleton
// object's bones at its master time. Each returns 1 when done and 0 when it
// cannot run; then nothing is written. A bone slot without a usable bone is
// told as string 64 over the editor window; every other refusal is silent.

// Sets vertexSelected to select (1 or 0) for every vertex whose dominant bone
// is selected, then redraws. With Shift held in the keys snapshot every other
// vertex gets the opposite flag first, so the zone's vertices are selected or
// deselected "only". Needs the bone boxes and a drawn mesh; without a
// selected bone string 64 is shown.
int selectByZone(int select);

// out[i] = the index of vertex i's dominant bone, 0 for a vertex outside
// every zone. n must be the snapshot mesh's vertex count.
int dominantBones(int n, int* out);

// out[i] = bone k's weight at vertex i divided by the sum of all bones'
// weights (at least 1e-12), so 0 outside every zone. n must be the snapshot
// mesh's vertex count.
int influenceShares(int k, int n, float* out);
