// Qt-only: a host's own widget (a command panel) as the parent of a child
// dialog such as a rollup; the widget stays the host's.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_windowsystem.h"
#include "platform/resources.h"

namespace {

using platform::Window;

// The host handle stands for a widget the window system did not make. Destroying the handle must
// end the dialogs inside it and leave the widget itself alone.
TEST(QtAdoptedWidget, HoldsChildDialogsAndOutlivesItsHandle) {
  struct Proc : platform::WindowHandler {
    long handle(Window, platform::WindowEvent& e) override {
      kinds.push_back(e.kind);
      return 0;
    }
    std::vector<platform::EventKind> kinds;
  } proc;
  const platform::DialogControl controls[] = {{1013, platform::ControlKind::PushButton, "About", 7, 4, 93, 13, 0}};
  const platform::DialogTemplate rollup{101, nullptr, platform::DIALOG_CHILD, 0, 0, 108, 40, "MS Sans Serif", 8,
                                        "Rollup", controls, 1};
  platform::QtWindowSystem ws;
  auto panel = std::make_unique<QWidget>();
  // A QPointer turns null when its widget is deleted, so it can be asked later without touching
  // freed memory.
  QPointer<QWidget> panelAlive = panel.get();
  Window host = ws.adoptWidget(panel.get());
  ASSERT_NE(host, nullptr);
  // Adopting the same widget again gives the handle it already has, not a second one.
  EXPECT_EQ(ws.adoptWidget(panel.get()), host);

  Window dialog = ws.createDialog(nullptr, rollup, host, &proc);
  ASSERT_NE(dialog, nullptr);
  QPointer<QWidget> dialogWidget = ws.widget(dialog);
  EXPECT_EQ(dialogWidget->parentWidget(), panel.get());
  EXPECT_EQ(proc.kinds, std::vector<platform::EventKind>{platform::EventKind::InitDialog});

  EXPECT_TRUE(ws.destroyWindow(host));
  // Qt may put off deleting a widget until an event loop runs, and none runs here, so pending
  // deletions are carried out by hand before dialogWidget is checked.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(ws.isWindow(dialog));
  EXPECT_EQ(proc.kinds.back(), platform::EventKind::Destroy);
  EXPECT_TRUE(dialogWidget.isNull());
  ASSERT_FALSE(panelAlive.isNull());
}


// A window made with an owner is of the dialog type, whose transient parent
// the window manager is told of, so that it stays above the owner's window
// when that window is clicked; a window of its own is a plain window.
TEST(QtAdoptedWidget, AnOwnedWindowStaysAboveItsOwnersWindow) {
  struct Handler : platform::WindowHandler {
    long handle(Window, platform::WindowEvent&) override { return 0; }
  } handler;
  platform::QtWindowSystem ws;
  ASSERT_TRUE(ws.registerWindowClass({"QtOwnedClass", &handler, nullptr, nullptr, nullptr, 0x404040}));
  QWidget mainWindow;
  QWidget* panel = new QWidget(&mainWindow);
  Window host = ws.adoptWidget(panel);
  mainWindow.show();

  Window owned = ws.createWindow({"QtOwnedClass", "Owned", platform::WINDOW_OVERLAPPED_PLAIN, 0, 0, 160, 120, host});
  Window alone = ws.createWindow({"QtOwnedClass", "Alone", platform::WINDOW_OVERLAPPED_PLAIN, 0, 0, 160, 120, nullptr});
  ASSERT_NE(owned, nullptr);
  ASSERT_NE(alone, nullptr);
  ws.showWindow(owned, true);
  ws.showWindow(alone, true);
  QWidget* ownedFrame = ws.widget(owned)->window();
  QWidget* aloneFrame = ws.widget(alone)->window();
  EXPECT_EQ(ownedFrame->windowType(), Qt::Dialog);
  ASSERT_NE(ownedFrame->windowHandle(), nullptr);
  EXPECT_EQ(ownedFrame->windowHandle()->transientParent(), mainWindow.windowHandle());
  EXPECT_EQ(aloneFrame->windowType(), Qt::Window);
  EXPECT_EQ(aloneFrame->windowHandle()->transientParent(), nullptr);
  EXPECT_TRUE(ws.destroyWindow(owned));
  EXPECT_TRUE(ws.destroyWindow(alone));
}

}  // namespace
