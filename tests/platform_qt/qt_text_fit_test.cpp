// Qt-only: the plug-in's fixed texts fit the windows that show them. The
// templates size dialogs and status parts for another system's fonts, so a
// title bar grows to hold its caption and a status part's font shrinks until
// its text fits.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <functional>

#include "platform/qt/qt_text_fit.h"
#include "platform/qt/qt_windowsystem.h"
#include "platform/dialog_units.h"
#include "platform/resources.h"

namespace {

using platform::Window;

int advance(const QWidget* w, const QString& text) { return QFontMetrics(QApplication::font(w)).horizontalAdvance(text); }

TEST(QtTextFit, AMessageBoxIsWideEnoughForItsCaption) {
  const char* const captions[] = {
      "Are you sure to exclude the selected vertices from the exclusion sets?",
      "Skelvane MAX Influence Editor: no bone is selected for this operation",
  };
  platform::QtWindowSystem ws;
  for (const char* caption : captions) {
    int width = 0, needed = 0;
    auto* timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
          timer->stop();
          timer->deleteLater();
          width = box->width();
          // Qt sizes a box for its title in the application's font; the
          // window manager's title bar needs the room widthForTitle gives.
          needed = platform::widthForTitle(box, box->windowTitle());
          box->button(QMessageBox::Ok)->click();
          return;
        }
    });
    timer->start();
    EXPECT_EQ(ws.messageBox(nullptr, caption, "No", platform::MSGBOX_OK), platform::ANSWER_OK);
    EXPECT_GT(needed, advance(nullptr, QString::fromUtf8(caption))) << caption;
    EXPECT_GE(width, needed) << caption;
  }
}

TEST(QtTextFit, APopupDialogGrowsToTheRightForItsTitle) {
  struct Proc : platform::WindowHandler {
    long handle(Window, platform::WindowEvent&) override { return 0; }
  } proc;
  const platform::DialogControl controls[] = {{1, platform::ControlKind::PushButton, "OK", 4, 4, 30, 12, 0}};
  const char* title = "Select bones by name for the influence and exclusion operations";
  const platform::DialogTemplate narrow{7,  nullptr, platform::DIALOG_POPUP | platform::DIALOG_CAPTION,
                                        0,  0,       60,
                                        30, "MS Sans Serif", 8,
                                        title, controls, 1};
  platform::QtWindowSystem ws;
  Window dialog = ws.createDialog(nullptr, narrow, nullptr, &proc);
  ASSERT_NE(dialog, nullptr);
  QWidget* widget = ws.widget(dialog);
  EXPECT_GE(widget->width(), advance(widget, QString::fromUtf8(title)));
  // The controls keep their places and the height stays the template's.
  EXPECT_EQ(widget->height(), platform::dialogUnitsToPixels(0, 0, 60, 30, ws.dialogBaseUnits("MS Sans Serif", 8)).height);
  EXPECT_TRUE(ws.destroyWindow(dialog));
}

TEST(QtTextFit, AStatusLabelsFontShrinksUntilItsTextFits) {
  QWidget parent;
  parent.setFont(QFont(parent.font().family(), 12));
  QLabel label(&parent);
  label.setText("Select vertices in region (Ctrl=select, Alt=deselect, None=invert)");
  const int full = QFontMetrics(parent.font()).horizontalAdvance(label.text());
  label.setGeometry(0, 0, full * 2 / 3, 20);
  platform::fitLabelText(&label);
  EXPECT_LT(label.font().pointSizeF(), 12.0);
  EXPECT_LE(QFontMetrics(label.font()).horizontalAdvance(label.text()), label.contentsRect().width());

  // A text that fits keeps the parent's size.
  label.setText("Ready");
  platform::fitLabelText(&label);
  EXPECT_EQ(label.font().pointSizeF(), 12.0);
}

}  // namespace
