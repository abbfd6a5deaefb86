#pragma once
// A look at the header of a file before assimp reads it, for formats whose
// readers trust their headers: the PLY reader never returns from a header
// without an end_header line, the SMD reader never returns from a nodes
// section without an end line, the OFF reader runs beyond its faces when more
// face lines than it has faces are unusable, and the PLY and OFF readers
// allocate whatever element counts the header declares. All are refused here
// first.
#include <cstdint>
#include <istream>
#include <string>

namespace scene {

// Reads the start of in, a file of fileSize bytes whose name ends in
// extension (lower case, with its dot: ".smd"). Empty when the file may go to
// assimp, else the problem as a phrase. Every declared element takes at least
// one byte of the file, so counts beyond its size are refused.
std::string precheckFile(std::istream& in, uint64_t fileSize, const std::string& extension);

}  // namespace scene
