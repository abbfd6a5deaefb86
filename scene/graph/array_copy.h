#pragma once
// Copies of a base object's arrays into the previous result's, which have the
// same sizes from one frame to the next: large ones in parallel pieces, so
// that the copy a frame needs scales with the threads the deformation after
// it uses.
#include <vector>

namespace scene {

// to = from; when the sizes agree and the array is large, in parallel
// pieces of plain bytes, without touching the allocator.
template <class T>
void copyArray(std::vector<T>& to, const std::vector<T>& from);

}  // namespace scene
