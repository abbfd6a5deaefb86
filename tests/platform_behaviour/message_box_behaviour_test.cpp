// Message boxes: what the user sees and the button that closed the box.
#include "behaviour_fixture.h"

namespace platform_test {
namespace {

using MessageBoxBehaviour = BehaviourTest;

TEST_F(MessageBoxBehaviour, ShowsCaptionAndTextAndReturnsThePressedButton) {
  Window owner = makeWindow(platform::WINDOW_OVERLAPPED_PLAIN | platform::WINDOW_SYSMENU, {0, 0, 300, 200});
  ASSERT_NE(owner, nullptr);
  // The yes/no type appears twice with different answers, so the result must come from the button
  // pressed and cannot be fixed by the type.
  const struct {
    unsigned type;
    int pressed;
  } cases[] = {{platform::MSGBOX_OK | platform::MSGBOX_ICONERROR, platform::ANSWER_OK},
               {platform::MSGBOX_YESNO | platform::MSGBOX_ICONQUESTION, platform::ANSWER_YES},
               {platform::MSGBOX_YESNO | platform::MSGBOX_ICONQUESTION, platform::ANSWER_NO},
               {platform::MSGBOX_OKCANCEL | platform::MSGBOX_ICONWARNING, platform::ANSWER_CANCEL},
               {platform::MSGBOX_OK | platform::MSGBOX_ICONINFORMATION, platform::ANSWER_OK}};
  size_t shown = 0;
  for (auto c : cases) {
    // The answer has to be arranged first, because messageBox returns only once a button has
    // closed the box.
    driver->answerNextMessageBox(c.pressed);
    EXPECT_EQ(ws.messageBox(owner, "Error in file", "x.prx", c.type), c.pressed) << c.type;
    std::vector<SeenMessage> seen = driver->seenMessages();
    // The driver keeps the messages of earlier rounds, so the list grows by one per box and the
    // newest is at the back.
    ASSERT_EQ(seen.size(), ++shown);
    EXPECT_EQ(seen.back().caption, "Error in file");
    EXPECT_EQ(seen.back().text, "x.prx");
    EXPECT_EQ(seen.back().type, c.type);
  }
}

}  // namespace
}  // namespace platform_test
