#pragma once
// The nodes of a scene by name, the root's included, so that finding one
// costs a hash whatever the size of the scene. Each node keeps its own entry:
// it enters when it is made, moves when it is renamed and leaves when it goes.
#include <cstddef>
#include <string_view>
#include <vector>

namespace scene {

class Node;

class NodeNames {
 public:
  NodeNames() = default;
  NodeNames(const NodeNames&) = delete;
  NodeNames& operator=(const NodeNames&) = delete;

  // Room for count entries in all.
  void reserve(size_t count);
  // node enters under its present name, and must leave before that name changes.
  void add(Node* node);
  void remove(Node* node);

  // The node of that name, or none. Of several (only INode::SetName can give
  // two nodes one name) the root comes first, then the first in order.
  Node* find(std::string_view name, Node* root, const std::vector<Node*>& order) const;

 private:
  // An entry with its name's hash, so that a probe reads no other node's name.
  struct Slot {
    size_t hash = 0;
    Node* node = nullptr;
  };
  size_t next(size_t i) const { return (i + 1) & (slots_.size() - 1); }
  size_t home(size_t hash) const { return hash & (slots_.size() - 1); }
  // Moves every entry into a table of that many slots, a power of two.
  void rehash(size_t slots);

  // Open addressing with linear probing, at most half full.
  std::vector<Slot> slots_;
  size_t count_ = 0;
};

}  // namespace scene
