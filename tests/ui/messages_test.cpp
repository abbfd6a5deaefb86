/*
 * Checks how showMessage turns a format and its arguments into a message box. The text is
 * formatted first, then split at the first bar into caption and body; without a bar the caption is
 * a single blank. Each test calls showMessage against the headless window system and reads back
 * what that recorded: caption, text, owner, type and the foreground window. Tests that take their
 * format from the string table call loadModule first.
 */
#include <string>

#include "ui/messages.h"
#include "support/shell_fixture.h"

using namespace skelvane;

namespace {

class ShowMessageTest : public ShellTest {
 protected:
  // The base step installs ws and remembers the previous window system; without it TearDown would
  // put back null.
  void SetUp() override {
    ShellTest::SetUp();
    owner = ws.createPlainWindow({0, 0, 100, 100});
    other = ws.createPlainWindow({10, 10, 50, 50});
  }

  // The one message shown; a blank record when there is none.
  const platform::RecordedMessage& only() {
    // Static, so that the returned reference stays valid; EXPECT_EQ lets the function run on when
    // nothing was shown.
    static const platform::RecordedMessage none{};
    EXPECT_EQ(ws.messages().size(), 1u);
    return ws.messages().empty() ? none : ws.messages().back();
  }

  platform::Window owner = nullptr, other = nullptr;
};

TEST_F(ShowMessageTest, CaptionBeforeTheBarAndFormattedTextAfterIt) {
  // Another window starts in front, so finding owner there afterwards proves that showMessage
  // moved it.
  ws.setForegroundWindow(other);
  int answer = showMessage(owner, platform::MSGBOX_OK | platform::MSGBOX_ICONERROR, "Error in file|%s",
                           "/scenes/arm.prx");
  const platform::RecordedMessage& m = only();
  EXPECT_EQ(m.caption, "Error in file");
  EXPECT_EQ(m.text, "/scenes/arm.prx");
  EXPECT_EQ(m.owner, owner);
  EXPECT_EQ(m.type, platform::MSGBOX_OK | platform::MSGBOX_ICONERROR);
  EXPECT_EQ(ws.foreground(), owner);
  EXPECT_EQ(answer, platform::ANSWER_OK);
}

TEST_F(ShowMessageTest, CaptionSplitCases) {
  struct Case {
    const char* format;
    const char* argument;
    const char* caption;
    const char* text;
  };
  // Every row passes one argument; a format without a conversion, such as "Zoom", ignores it. Only
  // the first bar splits, so "A|b|c" keeps "b|c" as its text, and a leading bar gives an empty
  // caption, not the blank one.
  const Case cases[] = {
      {"Zoom", "", " ", "Zoom"},
      {"%s", "", " ", ""},
      {"Sorry,|this feature is not implemented", "", "Sorry,", "this feature is not implemented"},
      {"A|b|c", "", "A", "b|c"},
      {"|text", "", "", "text"},
      {"caption|", "", "caption", ""},
      // The bar is looked for after formatting, so an argument may bring it.
      {"%s", "Node|x|y", "Node", "x|y"},
      {"Node %s|is not bound", "a|b", "Node a", "b|is not bound"},
  };
  for (const Case& c : cases) {
    ws.clearMessages();
    showMessage(owner, platform::MSGBOX_OK, c.format, c.argument);
    ASSERT_EQ(ws.messages().size(), 1u) << c.format;
    EXPECT_EQ(ws.messages()[0].caption, c.caption) << c.format << " / " << c.argument;
    EXPECT_EQ(ws.messages()[0].text, c.text) << c.format << " / " << c.argument;
  }
}

TEST_F(ShowMessageTest, MissingStringShowsBlankCaptionAndEmptyText) {
  loadModule();
  showMessage(owner, platform::MSGBOX_OK, loadResourceString(18));
  EXPECT_EQ(only().caption, " ");
  EXPECT_EQ(only().text, "");
}

TEST_F(ShowMessageTest, ResourceStringAsFormat) {
  loadModule();
  // The arguments must follow the order of the conversions in the string: the number, then the
  // path.
  showMessage(owner, platform::MSGBOX_OK, loadResourceString(79), 4096, "/data/big.prx");
  EXPECT_EQ(only().caption, "ERROR");
  EXPECT_EQ(only().text, "Number of bones exceeds 4096\n\r in file \n\r /data/big.prx");
}

TEST_F(ShowMessageTest, LongTextIsCutToTheBuffer) {
  const std::string filler(5000, 'x');
  showMessage(owner, platform::MSGBOX_OK, "Long|%s", filler.c_str());
  EXPECT_EQ(only().caption, "Long");
  // At most 2047 characters survive formatting, and "Long|" takes 5 of them, which leaves 2042 of
  // the filler. Without a caption, all 2047 are text.
  EXPECT_EQ(only().text, filler.substr(0, 2047 - 5));

  ws.clearMessages();
  showMessage(owner, platform::MSGBOX_OK, "%s", filler.c_str());
  EXPECT_EQ(only().caption, " ");
  EXPECT_EQ(only().text, filler.substr(0, 2047));
}

TEST_F(ShowMessageTest, ReturnsTheButtonThatClosedTheBox) {
  const unsigned question = platform::MSGBOX_YESNO | platform::MSGBOX_ICONQUESTION;
  ws.queueAnswer(platform::ANSWER_YES);
  EXPECT_EQ(showMessage(owner, question, "Reset exclusion|Sure?"), platform::ANSWER_YES);
  ws.queueAnswer(platform::ANSWER_NO);
  EXPECT_EQ(showMessage(owner, question, "Reset exclusion|Sure?"), platform::ANSWER_NO);
  // Both queued answers are used up by now, so the third box gets the default.
  ws.setDefaultQuestionAnswer(platform::ANSWER_YES);
  EXPECT_EQ(showMessage(owner, question, "Reset exclusion|Sure?"), platform::ANSWER_YES);
  EXPECT_EQ(ws.messages().size(), 3u);
  EXPECT_EQ(ws.messages()[2].type, question);
}

TEST_F(ShowMessageTest, EachMessageBringsItsOwnerForward) {
  showMessage(owner, platform::MSGBOX_OK, "first");
  EXPECT_EQ(ws.foreground(), owner);
  showMessage(other, platform::MSGBOX_OK, "second");
  EXPECT_EQ(ws.foreground(), other);
  EXPECT_EQ(ws.messages()[1].owner, other);
}

}  // namespace
