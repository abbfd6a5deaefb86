#include "scene/graph/node_names.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "scene/graph/node.h"

namespace scene {
namespace {

constexpr size_t FIRST_SLOTS = 16;

size_t hashOf(std::string_view name) { return std::hash<std::string_view>{}(name); }

}  // namespace

void NodeNames::reserve(size_t count) {
  size_t slots = std::max(FIRST_SLOTS, slots_.size());
  while (slots / 2 < count) slots *= 2;
  if (slots > slots_.size()) rehash(slots);
}

void NodeNames::rehash(size_t slots) {
  std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(slots));
  for (const Slot& s : old) {
    if (!s.node) continue;
    size_t i = home(s.hash);
    while (slots_[i].node) i = next(i);
    slots_[i] = s;
  }
}

void NodeNames::add(Node* node) {
  reserve(count_ + 1);
  const size_t hash = hashOf(node->name());
  size_t i = home(hash);
  while (slots_[i].node) i = next(i);
  slots_[i] = {hash, node};
  ++count_;
}

void NodeNames::remove(Node* node) {
  if (slots_.empty()) return;
  size_t hole = home(hashOf(node->name()));
  while (slots_[hole].node != node) {
    if (!slots_[hole].node) return;
    hole = next(hole);
  }
  // Entries after the hole that their probe would no longer reach move into
  // it, so that no marker of a removed entry is ever needed.
  for (size_t j = next(hole); slots_[j].node; j = next(j)) {
    const size_t mask = slots_.size() - 1, h = home(slots_[j].hash);
    if (((hole - h) & mask) < ((j - h) & mask)) {
      slots_[hole] = slots_[j];
      hole = j;
    }
  }
  slots_[hole] = {};
  --count_;
}

Node* NodeNames::find(std::string_view name, Node* root, const std::vector<Node*>& order) const {
  if (slots_.empty()) return nullptr;
  const size_t hash = hashOf(name);
  Node* found = nullptr;
  for (size_t i = home(hash); slots_[i].node; i = next(i)) {
    if (slots_[i].hash != hash || slots_[i].node->name() != name) continue;
    if (found) {
      // A name shared by several nodes is rare enough to be settled by a walk.
      if (root->name() == name) return root;
      return *std::find_if(order.begin(), order.end(), [name](const Node* n) { return n->name() == name; });
    }
    found = slots_[i].node;
  }
  return found;
}

}  // namespace scene
