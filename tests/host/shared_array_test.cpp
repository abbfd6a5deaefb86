#include "host/shared_array.h"

#include <utility>

#include <gtest/gtest.h>

#include "host/mesh.h"

namespace {

Mesh twoFaces() {
  Mesh m;
  m.setNumVerts(4);
  m.setNumFaces(2);
  m.faces[0].setVerts(0, 1, 2);
  m.faces[1].setVerts(0, 2, 3);
  return m;
}

TEST(SharedArrayTest, ACopyReadsTheSameFacesWithoutACopyOfItsOwn) {
  const Mesh base = twoFaces();
  Mesh copy = base;
  EXPECT_TRUE(copy.faces.sharesWith(base.faces));
  EXPECT_EQ(std::as_const(copy.faces).data(), base.faces.data());
  EXPECT_EQ(copy.faces.size(), 2u);

  // Reading through a mesh that is not const keeps the store shared.
  DWORD sum = 0;
  for (const Face& f : copy.faces) sum += f.v[2];
  sum += std::as_const(copy.faces)[1].v[0];
  EXPECT_EQ(sum, 5u);
  EXPECT_TRUE(copy.faces.sharesWith(base.faces));
}

// Every member that can write gives the written array a store of its own,
// and the other array keeps what it had.
TEST(SharedArrayTest, AWriteChangesOnlyTheArrayWritten) {
  struct Case {
    const char* what;
    void (*write)(Mesh&);
    size_t sizeAfter;
  } cases[] = {
      {"element", [](Mesh& m) { m.faces[0].v[0] = 9; }, 2},
      {"data", [](Mesh& m) { m.faces.data()[1].v[1] = 9; }, 2},
      {"edit", [](Mesh& m) { m.faces.edit().front().smGroup = 9; }, 2},
      {"push_back", [](Mesh& m) { m.faces.push_back(Face{}); }, 3},
      {"resize", [](Mesh& m) { m.faces.resize(1); }, 1},
      {"resizeForOverwrite", [](Mesh& m) { m.faces.resizeForOverwrite(3); }, 3},
      {"setNumFaces", [](Mesh& m) { m.setNumFaces(5); }, 5},
      {"clear", [](Mesh& m) { m.faces.clear(); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mesh base = twoFaces();
    Mesh copy = base;
    c.write(copy);
    EXPECT_FALSE(copy.faces.sharesWith(base.faces));
    EXPECT_EQ(copy.faces.size(), c.sizeAfter);
    ASSERT_EQ(base.faces.size(), 2u);
    EXPECT_EQ(base.faces[0].v[0], 0u);
    EXPECT_EQ(base.faces[1].v[1], 2u);
    EXPECT_EQ(base.faces[0].smGroup, 0u);
  }
}

TEST(SharedArrayTest, AnArrayWrittenAloneKeepsItsStore) {
  Mesh m = twoFaces();
  const Face* before = std::as_const(m.faces).data();
  m.faces[1].v[2] = 1;
  EXPECT_EQ(std::as_const(m.faces).data(), before);
}

// Grown again after shrinking, an array gives new elements their defaults,
// not what its memory held before; resizeForOverwrite keeps the elements it
// had and leaves only the new ones to the caller.
TEST(SharedArrayTest, ResizingKeepsTheElementsAndClearsNewOnes) {
  Mesh m = twoFaces();
  m.faces[1].smGroup = 7;
  m.faces.resize(1);
  m.faces.resize(3);
  ASSERT_EQ(m.faces.size(), 3u);
  EXPECT_EQ(m.faces[0].v[2], 2u);
  for (size_t f : {1, 2}) {
    EXPECT_EQ(m.faces[f].smGroup, 0u);
    EXPECT_EQ(m.faces[f].v[1], 0u);
  }
  m.faces.resizeForOverwrite(40);
  EXPECT_EQ(m.faces.size(), 40u);
  EXPECT_EQ(m.faces[0].v[2], 2u);
  EXPECT_EQ(m.faces[1].v[1], 0u);
  for (int i = 0; i < 1000; ++i) m.faces.push_back(Face{});
  EXPECT_EQ(m.faces.size(), 1040u);
  EXPECT_EQ(m.faces[0].v[2], 2u);
}

TEST(SharedArrayTest, AnEmptyArrayReadsAsEmptyAndNeverShares) {
  SharedArray<Face> a, b = a;
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a.begin(), a.end());
  EXPECT_TRUE(std::vector<Face>(a).empty());
  EXPECT_FALSE(a.sharesWith(b));
  EXPECT_THROW(a.at(0), std::out_of_range);
}

}  // namespace
