// SHA-256 against the examples of FIPS 180-4 and the system's sha256sum.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "cli/program.h"
#include "cli/sha256.h"

namespace clitest {
namespace {

TEST(Sha256, MatchesTheStandardsExamples) {
  EXPECT_EQ(cli::sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(cli::sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  // 56 bytes: the padding needs a block of its own.
  EXPECT_EQ(cli::sha256Hex("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq"),
            "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
  // A million 'a's in pieces of uneven sizes, across the block bounds.
  cli::Sha256 h;
  const std::string piece(997, 'a');
  size_t left = 1'000'000;
  for (size_t n = 1; left > 0; n = n % 997 + 13) {
    const size_t take = std::min({n, left, piece.size()});
    h.add(piece.data(), take);
    left -= take;
  }
  EXPECT_EQ(h.hex(), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
}

TEST(Sha256, AFileHashesAsSha256sumHashesIt) {
  Workspace ws;
  std::string bytes;
  for (int i = 0; i < 3'000'000; ++i) bytes += char(i * 7 % 251);
  writeText(ws.file("f.bin"), bytes);
  std::string error;
  const std::optional<std::string> mine = cli::sha256OfFile(ws.file("f.bin"), error);
  ASSERT_TRUE(mine) << error;
  const Outcome theirs = ws.runProgram("sha256sum", "f.bin");
  ASSERT_EQ(theirs.code, 0) << theirs.err;
  EXPECT_EQ(theirs.out.substr(0, 64), *mine);
  EXPECT_FALSE(cli::sha256OfFile(ws.file("none"), error));
  EXPECT_EQ(error, "No such file or directory");
}

}  // namespace
}  // namespace clitest
