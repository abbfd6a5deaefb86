#pragma once
// The vertices of the OBJ files the program writes.
#include <array>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace clitest {

using Vertex = std::array<double, 3>;

// The "v" lines of an OBJ file, or with tag "vn " its normals.
inline std::vector<Vertex> objVertices(const std::string& path, const std::string& tag = "v ") {
  std::vector<Vertex> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(tag, 0) != 0) continue;
    std::istringstream fields(line.substr(tag.size()));
    Vertex v{};
    fields >> v[0] >> v[1] >> v[2];
    out.push_back(v);
  }
  return out;
}

// The vertices of an ASCII PLY file with x, y, z as its first vertex properties.
inline std::vector<Vertex> plyVertices(const std::string& path) {
  std::vector<Vertex> out;
  std::ifstream in(path);
  std::string line;
  size_t count = 0;
  while (std::getline(in, line) && line != "end_header") {
    if (line.rfind("element vertex ", 0) == 0) count = std::stoul(line.substr(15));
  }
  for (size_t i = 0; i < count && std::getline(in, line); ++i) {
    std::istringstream fields(line);
    Vertex v{};
    fields >> v[0] >> v[1] >> v[2];
    out.push_back(v);
  }
  return out;
}

inline double distance(const Vertex& a, const Vertex& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

}  // namespace clitest
