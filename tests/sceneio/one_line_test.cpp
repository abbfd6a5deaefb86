// How messages quote what came from outside: one line of valid UTF-8, cut
// after 80 characters but never inside a character, every control character
// and every byte that is no UTF-8 written as an escape.
#include <gtest/gtest.h>

#include <string>

#include "scene/files/one_line.h"

namespace {

std::string times(int n, const std::string& s) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const std::string CUT = "\u2026";

struct QuoteCase {
  const char* what;
  std::string text;
  std::string quoted;
};

TEST(Quote, CutsEscapesAndKeepsCharactersWhole) {
  const QuoteCase cases[] = {
      {"empty", "", "''"},
      {"plain", "Upper arm", "'Upper arm'"},
      {"80 characters stand whole", times(80, "a"), "'" + times(80, "a") + "'"},
      {"81 are cut after the 80th", times(81, "a"), "'" + times(80, "a") + CUT + "'"},
      {"a megabyte", times(1 << 20, "N"), "'" + times(80, "N") + CUT + "'"},
      {"two-byte characters count once", times(100, "\u00E9"), "'" + times(80, "\u00E9") + CUT + "'"},
      {"a four-byte character at the cut stays whole", times(79, "a") + "\U0001F600" + "tail",
       "'" + times(79, "a") + "\U0001F600" + CUT + "'"},
      {"a three-byte character just past the cut goes whole", times(80, "a") + "\u20AC",
       "'" + times(80, "a") + CUT + "'"},
      {"line breaks and tabs", "Two\nlines\r\tend", "'Two\\nlines\\r\\tend'"},
      {"terminal escapes and DEL", "bad\x1b[31mred\x7f", "'bad\\x1b[31mred\\x7f'"},
      {"a byte that is no UTF-8", "bad\xff" "name", "'bad\\xffname'"},
      {"a sequence cut short", "ab\xe2\x82", "'ab\\xe2\\x82'"},
      {"an overlong slash", "\xc0\xaf", "'\\xc0\\xaf'"},
      {"a surrogate", "\xed\xa0\x80", "'\\xed\\xa0\\x80'"},
      {"beyond U+10FFFF", "\xf4\x90\x80\x80", "'\\xf4\\x90\\x80\\x80'"},
      {"a C1 control", "a\xc2\x9b" "b", "'a\\xc2\\x9bb'"},
      {"the line separator", "a\u2028b", "'a\\xe2\\x80\\xa8b'"},
      {"an escape counts as one character", times(100, "\x01"), "'" + times(80, "\\x01") + CUT + "'"},
      {"a backslash stands as it is", "C:\\x", "'C:\\x'"},
  };
  for (const QuoteCase& c : cases) EXPECT_EQ(scene::quote(c.text), c.quoted) << c.what;
}

TEST(Quote, PathsMayTakeDoubleQuotes) {
  EXPECT_EQ(scene::quote("a\nb.obj", '"'), "\"a\\nb.obj\"");
  EXPECT_EQ(scene::quote(times(90, "p"), '"'), "\"" + times(80, "p") + CUT + "\"");
}

// A whole message is escaped the same way but never cut, and what is
// already escaped comes through unchanged.
TEST(OneLine, EscapesWithoutCutting) {
  const std::string text = times(500, "x") + "\n\xff";
  EXPECT_EQ(scene::oneLine(text), times(500, "x") + "\\n\\xff");
  EXPECT_EQ(scene::oneLine(scene::oneLine(text)), scene::oneLine(text));
  EXPECT_EQ(scene::oneLine("caf\u00E9 \u20AC"), "caf\u00E9 \u20AC");
}

}  // namespace
