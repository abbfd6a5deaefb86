#pragma once
// Copies of a base object's arrays into the previous result's, which have the
// same sizes from one frame to the next: large ones in parallel pieces, so
// that the copy a frame needs scales with the threads the deformation after
// it uses.
#include <vector>

#include "host/point3.h"
#include "host/shared_array.h"

namespace scene {

// to = from; when the sizes agree and the array is large, in parallel
// pieces of plain bytes, without touching the allocator.
template <class T>
void copyArray(std::vector<T>& to, const std::vector<T>& from);
// The same into to's own store when it has one of that size, which nothing
// else reads; else to shares from's store.
void copyArray(SharedArray<Point3>& to, const SharedArray<Point3>& from);

}  // namespace scene
