// The View menu's shading: F3 and "Shaded" switch the viewport between
// wireframe and faces, F4 and "Wireframe on Shaded" draw the edges over them,
// and the actions show the viewport's state.
#include <QAction>
#include <QApplication>
#include <QTest>

#include "studio/studio_fixture.h"
#include "studio/viewport_widget.h"

namespace studio_test {
namespace {

constexpr const char* ARM = SKELVANE_EXAMPLES "/arm.json";

class ShadingActionsTest : public StudioTest {
 protected:
  std::vector<platform::Colour> pixels() {
    const platform::Surface& s = window().viewport()->viewport().surface();
    return {s.pixels(), s.pixels() + size_t(s.width()) * s.height()};
  }
};

TEST_F(ShadingActionsTest, TheKeysAndTheMenuSwitchTheViewportsShading) {
  ASSERT_TRUE(window().openScene(ARM));
  scene::Viewport& viewport = window().viewport()->viewport();
  struct Mode {
    const char* action;
    Qt::Key key;
    bool (scene::Viewport::*state)() const;
  };
  const Mode modes[] = {{"Shaded", Qt::Key_F3, &scene::Viewport::shaded},
                        {"Wireframe on Shaded", Qt::Key_F4, &scene::Viewport::edgesOnShaded}};
  for (const Mode& m : modes) {
    SCOPED_TRACE(m.action);
    QAction* action = window().action(m.action);
    ASSERT_NE(action, nullptr);
    EXPECT_TRUE(action->isCheckable());
    EXPECT_EQ(action->shortcut(), QKeySequence(m.key));
    EXPECT_FALSE((viewport.*m.state)());
    const std::vector<platform::Colour> before = pixels();
    QTest::keyClick(window().viewport(), m.key);
    EXPECT_TRUE((viewport.*m.state)());
    EXPECT_TRUE(action->isChecked());
    EXPECT_NE(pixels(), before) << "the view is drawn again in the new mode";
  }
  for (const Mode& m : modes) {
    window().action(m.action)->trigger();
    EXPECT_FALSE((viewport.*m.state)()) << m.action;
  }
}

}  // namespace
}  // namespace studio_test
