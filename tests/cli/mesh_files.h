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

inline std::vector<Vertex> objVertices(const std::string& path) {
  std::vector<Vertex> out;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind("v ", 0) != 0) continue;
    std::istringstream fields(line.substr(2));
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
