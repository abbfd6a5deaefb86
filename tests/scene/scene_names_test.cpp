// The scene's nodes by name, as a scene of thousands of nodes is renamed and
// thinned out, and names that INode::SetName gives to two nodes at once.
#include <gtest/gtest.h>

#include <string>

#include "scene/graph/scene.h"

namespace {

using scene::Node;
using scene::Scene;

// The node findNode should give: the root, then the first node in creation order.
Node* firstNamed(Scene& s, const std::string& name) {
  if (name == s.root()->GetName()) return s.root();
  for (Node* n : s.nodes())
    if (name == n->GetName()) return n;
  return nullptr;
}

TEST(SceneNames, EveryNodeIsFoundThroughRenamesAndDeletions) {
  constexpr int COUNT = 3000;
  Scene s;
  std::vector<Node*> made;
  for (int i = 0; i < COUNT; ++i) made.push_back(s.createNode("n" + std::to_string(i)));
  for (int i = 0; i < COUNT; i += 3) ASSERT_TRUE(s.renameNode(made[i], "r" + std::to_string(i)));
  // Deleted in a scattered order, so that entries leave from every part of the index.
  for (int k = 0; k < COUNT; ++k) {
    const int i = k * 7 % COUNT;
    if (i % 5 == 0) ASSERT_TRUE(s.deleteNode(made[i]));
  }
  ASSERT_EQ(s.nodes().size(), size_t(COUNT - COUNT / 5));
  for (int i = 0; i < COUNT; ++i)
    for (const std::string& name : {"n" + std::to_string(i), "r" + std::to_string(i)})
      ASSERT_EQ(s.findNode(name), firstNamed(s, name)) << name;
  // A name is free again once its node has gone or taken another.
  for (int i = 0; i < COUNT; i += 2) {
    const std::string name = "n" + std::to_string(i);
    const bool taken = firstNamed(s, name) != nullptr;
    Node* made = s.createNode(name);
    ASSERT_EQ(made == nullptr, taken) << name;
    if (made) ASSERT_EQ(s.findNode(name), made) << name;
  }
  EXPECT_EQ(s.findNode("Scene Root"), s.root());
}

TEST(SceneNames, ANameTwoNodesShareIsFoundInCreationOrder) {
  Scene s;
  Node* a = s.createNode("a");
  Node* b = s.createNode("b");
  Node* c = s.createNode("c");
  c->SetName("a");
  EXPECT_EQ(s.findNode("a"), a);
  EXPECT_EQ(s.findNode("c"), nullptr);
  EXPECT_FALSE(s.renameNode(c, "a"));
  EXPECT_TRUE(s.renameNode(a, "a"));
  ASSERT_TRUE(s.deleteNode(a));
  EXPECT_EQ(s.findNode("a"), c);
  b->SetName("a");
  EXPECT_EQ(s.findNode("a"), b);
  EXPECT_EQ(s.findNode("b"), nullptr);
  // The root comes before every node of its name.
  c->SetName("Scene Root");
  EXPECT_EQ(s.findNode("Scene Root"), s.root());
  s.root()->SetName("Top");
  EXPECT_EQ(s.findNode("Top"), s.root());
  EXPECT_EQ(s.findNode("Scene Root"), c);
  EXPECT_NE(s.createNode("b"), nullptr);
}

}  // namespace
