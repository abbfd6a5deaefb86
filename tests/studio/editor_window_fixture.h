#pragma once
// What the tests of the Influence Editor window share: the arm scene with the
// editor opened from the skeleton object's rollup, its toolbar and menu, the
// viewport's rows of the client area, and the influence records of the saved
// scene.
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QPushButton>
#include <QSpontaneKeyEvent>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/qt/qt_toolbar_widgets.h"
#include "studio/command_panel_widget.h"
#include "studio/studio_fixture.h"

namespace studio_test {

inline constexpr int INFLUENCE_EDITOR = 1012;
inline constexpr int SELECT_ALL_BONES = 1046, EXCLUDE = 1054, DRAW_MESH = 1061, SELECT_BY_REGION = 1071;
inline constexpr int VIEW_FRONT = 40005;
inline constexpr const char* EDITOR_TITLE = "Skelvane MAX Influence Editor";

// Qt takes the modifier keys from the last input event; a key release with
// none lets go of what a click held, before the next command reads the keys.
inline void releaseModifiers(QWidget* to) {
  QKeyEvent up(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier);
  QSpontaneKeyEvent::setSpontaneous(&up);
  qApp->notify(to, &up);
}

class EditorWindowTest : public StudioTest {
 protected:
  void TearDown() override {
    releaseModifiers(editorOpen() ? client : &window());
    closeEditor();
    StudioTest::TearDown();
  }

  // Opens the arm scene and, from its skeleton's rollup, the editor. Callers
  // check HasFatalFailure() or editor before going on.
  void openEditor() {
    ASSERT_TRUE(window().openScene(QStringLiteral(SKELVANE_EXAMPLES "/arm.json")));
    scene::Node* skeleton = session().scene().findNode("Skeleton");
    ASSERT_NE(skeleton, nullptr);
    session().select(skeleton);
    window().commandPanel()->editSelection();
    ASSERT_EQ(window().commandPanel()->panel()->rollups().size(), 1u);
    rollup = window().commandPanel()->panel()->rollups()[0]->window();
    auto* button = qobject_cast<QPushButton*>(windows().widget(windows().getDialogItem(rollup, INFLUENCE_EDITOR)));
    ASSERT_NE(button, nullptr);
    button->click();
    QApplication::processEvents();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->isVisible() && w->windowTitle() == QLatin1String(EDITOR_TITLE)) editor = w;
    ASSERT_NE(editor, nullptr);
    handle = windows().windowOf(editor);
    client = windows().clientWidget(handle);
    ASSERT_NE(client, nullptr);
  }
  bool editorOpen() { return handle && windows().isWindow(handle); }
  void closeEditor() {
    if (editorOpen()) windows().destroyWindow(handle);
    QApplication::processEvents();
  }

  // The toolbar's buttons; ToolButton's own meta-object keeps Qt's other tool
  // buttons out.
  std::vector<platform::ToolButton*> toolButtons() {
    const QList<platform::ToolButton*> found = editor->findChildren<platform::ToolButton*>();
    return {found.begin(), found.end()};
  }
  platform::ToolButton* tool(int command) {
    for (platform::ToolButton* b : toolButtons())
      if (b->command() == command) return b;
    ADD_FAILURE() << "no button " << command;
    return nullptr;
  }
  void click(int command, Qt::KeyboardModifiers keys = {}) {
    platform::ToolButton* b = tool(command);
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(b->isEnabled()) << "button " << command;
    QTest::mouseClick(b, Qt::LeftButton, keys);
    releaseModifiers(b);
    QApplication::processEvents();
  }
  QAction* action(int command) { return windows().menuAction(handle, command); }
  void menu(int command) {
    QAction* a = action(command);
    ASSERT_NE(a, nullptr) << "menu item " << command;
    a->trigger();
    QApplication::processEvents();
  }

  // Sets first and last to the band of client rows between the toolbar and
  // the status bar.
  void viewportRows() {
    const QWidget* bar = tool(SELECT_ALL_BONES)->parentWidget();
    first = bar->geometry().bottom() + 1;
    last = client->height() - 1;
    for (auto* f : client->findChildren<QFrame*>(Qt::FindDirectChildrenOnly))
      if (f != bar && f->geometry().top() > first) last = std::min(last, f->geometry().top() - 1);
  }

  // Saves a picture of w into the folder SKELVANE_STUDIO_SHOTS names, if any.
  void shot(QWidget* w, const char* name) {
    if (const char* folder = std::getenv("SKELVANE_STUDIO_SHOTS")) {
      EXPECT_TRUE(w->grab().save(QString::fromUtf8(folder) + QLatin1Char('/') + QLatin1String(name)));
    }
  }

  // The saved scene's influence records, by bone name.
  std::map<std::string, nlohmann::json> saved() {
    QTemporaryDir dir;
    const std::string path = dir.filePath(QStringLiteral("saved.json")).toStdString();
    std::string error;
    EXPECT_TRUE(session().save(path, error)) << error;
    std::ifstream in(path);
    const nlohmann::json scene = nlohmann::json::parse(in);
    std::map<std::string, nlohmann::json> records;
    for (const nlohmann::json& node : scene["nodes"])
      if (node["object"]["type"] == "skelvane")
        for (const nlohmann::json& r : node["object"]["influence"]) records[r["bone"]] = r;
    return records;
  }
  // The saved scene's exclusion set of every bone, by bone name.
  std::map<std::string, std::set<int>> exclusions() {
    std::map<std::string, std::set<int>> sets;
    for (const auto& [name, r] : saved()) sets[name] = r["excluded"].get<std::set<int>>();
    return sets;
  }

  platform::Window rollup = nullptr;
  QWidget* editor = nullptr;
  QWidget* client = nullptr;
  platform::Window handle = nullptr;
  int first = 0, last = 0;
};

}  // namespace studio_test
