/*
 * Builds the gallery's windows from the module's resources and draws the pictures that need more
 * than a plain widget grab. build runs the four make steps, which store the handles that showAll
 * and the picture methods use. The Showcase is also the handler given to its window classes and
 * dialogs, so their events come back to handle, which fetches tooltips and quits the application.
 * It must therefore outlive those windows, and its destructor takes them down.
 */
#include "gallery/showcase.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

#include "gallery/cursor_sheet.h"
#include "gallery/editor_toolbar.h"
#include "platform/dialog_units.h"

namespace gallery {
namespace {

using platform::Window;

constexpr int EDITOR_WIDTH = 385, EDITOR_HEIGHT = 425;
constexpr uint32_t DARK_GREY = 0x404040;     // the editor class's background
constexpr uint32_t PANEL_FACE = 0xD4D0C8;    // a command panel behind the rollup
constexpr int VIEW_USER = 40011, DRAW_BONES = 1068;
constexpr int STATUS_PICK_BONE = 74;         // a status line the editor shows
constexpr int ROLLUP = 101;
constexpr const char* INFLUENCE = "IDD_SVE";

std::string missing(const std::string& what) { return "the plug-in's resources have no " + what; }

}  // namespace

Showcase::Showcase(platform::QtWindowSystem& ws, platform::ModuleHandle module) : ws_(ws), module_(module) {}

Showcase::~Showcase() {
  // The influence dialog goes before editor_, which it was created with as parent. The rollup,
  // toolbar and status bar are not listed because they were made inside the panel and the editor.
  // The isWindow test skips handles that a failed build left null.
  for (Window w : {influence_, panel_, editor_})
    if (ws_.isWindow(w)) ws_.destroyWindow(w);
}

// The order matters: the influence dialog needs editor_. The chain stops at the first failure, so
// problem keeps that step's message.
bool Showcase::build(std::string& problem) {
  return makeEditor(problem) && makeRollup(problem) && makeInfluenceDialog(problem) && makeCursorSheet(problem);
}

bool Showcase::makeEditor(std::string& problem) {
  const platform::BitmapResource* strip = platform::findBitmap(module_, TOOLBAR_BITMAP);
  // The comma expression sets problem and then returns false; the other failure returns here work
  // the same way.
  if (!strip) return problem = missing("toolbar bitmap 104"), false;
  // Menu and icon are only checked for presence, before any window is made; the window class below
  // refers to them by name.
  if (!platform::findMenu(module_, "IDR_SVE_MENU")) return problem = missing("menu IDR_SVE_MENU"), false;
  if (!platform::findIcon(module_, "SVE_ICON")) return problem = missing("icon SVE_ICON"), false;
  char className[64], title[128], status[256];
  platform::loadString(module_, 21, className, sizeof className);
  platform::loadString(module_, 22, title, sizeof title);
  platform::loadString(module_, STATUS_PICK_BONE, status, sizeof status);
  if (!ws_.isWindowClassRegistered(className) &&
      !ws_.registerWindowClass({className, this, module_, "SVE_ICON", "IDR_SVE_MENU", DARK_GREY}))
    return problem = "the editor's window class could not be registered", false;
  editor_ = ws_.createWindow({className, title, platform::WINDOW_OVERLAPPED_PLAIN, 0, 0, EDITOR_WIDTH, EDITOR_HEIGHT,
                              nullptr});
  if (!editor_) return problem = "the editor's window could not be made", false;
  const auto buttons = editorToolbarButtons();
  toolbar_ = ws_.createToolbar({editor_, TOOLBAR_CONTROL_ID,
                                platform::TOOLBAR_TOOLTIPS | platform::TOOLBAR_WRAPPABLE | platform::TOOLBAR_BORDER,
                                strip, TOOLBAR_BUTTON_COUNT, 16, 16, buttons.data(), TOOLBAR_BUTTON_COUNT, 0, 0});
  statusBar_ = ws_.createStatusBar(editor_, 0, status);
  if (!toolbar_ || !statusBar_) return problem = "the editor's toolbar or status bar could not be made", false;
  // The state the editor opens in: the User view, bones drawn.
  ws_.checkMenuItem(editor_, VIEW_USER, true);
  ws_.checkToolbarButton(toolbar_, DRAW_BONES, true);
  return true;
}

bool Showcase::makeRollup(std::string& problem) {
  const platform::DialogTemplate* rollup = platform::findDialog(module_, ROLLUP);
  if (!rollup) return problem = missing("dialog 101"), false;
  // The template gives its size in dialog units, which depend on the font, so the panel's pixel
  // size is worked out from the rollup's own font and point size.
  const platform::PixelBox box = platform::dialogUnitsToPixels(
      0, 0, rollup->cx, rollup->cy, ws_.dialogBaseUnits(rollup->font, rollup->pointSize));
  const char* panelClass = "SkelvaneGalleryPanel";
  if (!ws_.isWindowClassRegistered(panelClass) &&
      !ws_.registerWindowClass({panelClass, this, module_, nullptr, nullptr, PANEL_FACE}))
    return problem = "the panel's window class could not be registered", false;
  // Starts at x = 385 + 20 = 405, leaving a 20-pixel gap to the right of the editor, which is
  // created at 0.
  panel_ = ws_.createWindow({panelClass, rollup->caption, platform::WINDOW_OVERLAPPED_PLAIN, EDITOR_WIDTH + 20, 0,
                             box.width, box.height, nullptr});
  // A failed panel leaves rollup_ null as well, so one test covers both failures.
  rollup_ = panel_ ? ws_.createDialog(module_, *rollup, panel_, this) : nullptr;
  if (!rollup_) return problem = "dialog 101 could not be made", false;
  // The spinners as a new object's rollup shows them.
  const struct {
    // Each row is control id, minimum, maximum, starting value, step and whole-number flag: 1040
    // runs from 0 to 1000000, starts at 100 and moves by 5. The minimum of 1039 is just above
    // zero, so zero is outside its range.
    int spinner;
    double minimum, maximum, value, step;
    bool integer;
  } spinners[] = {{1038, 0, 1000000, 0, 1, true},
                  {1039, 0.000001, 1000000, 0.001, 0.01, false},
                  {1040, 0, 1000000, 100, 5, false},
                  {1041, 0, 1000000, 1, 0.05, false}};
  for (const auto& s : spinners)
    ws_.setupSpinner(ws_.getDialogItem(rollup_, s.spinner), s.minimum, s.maximum, s.value, s.step, s.integer);
  return true;
}

bool Showcase::makeInfluenceDialog(std::string& problem) {
  const platform::DialogTemplate* dialog = platform::findDialog(module_, INFLUENCE);
  if (!dialog) return problem = missing("dialog IDD_SVE"), false;
  influence_ = ws_.createDialog(module_, *dialog, editor_, this);
  if (!influence_) return problem = "dialog IDD_SVE could not be made", false;
  return true;
}

bool Showcase::makeCursorSheet(std::string& problem) {
  cursorSheet_ = makeCursorSheetWidget(ws_, module_);
  if (!cursorSheet_) return problem = missing("cursor images"), false;
  return true;
}

// Call only after build has returned true, because cursorSheet_ is used without a test. The rollup
// is not shown by itself, as it sits in the panel.
void Showcase::showAll() {
  ws_.showWindow(editor_, true);
  ws_.showWindow(panel_, true);
  ws_.showWindow(influence_, true);
  cursorSheet_->show();
}

long Showcase::handle(Window w, platform::WindowEvent& e) {
  switch (e.kind) {
    case platform::EventKind::TooltipRequest:
      // The text goes into a member buffer because e.tooltip is read after this call returns. A
      // command without a button looks up string 0, and a load that returns 0 gives a null
      // tooltip.
      e.tooltip = platform::loadString(module_, tooltipString(e.command), tooltip_, sizeof tooltip_) ? tooltip_ : nullptr;
      return 1;
    case platform::EventKind::Command:
      if (w == editor_ && e.command == 40003) QApplication::quit();
      return 1;
    case platform::EventKind::Close:
      // Only the editor's close ends the application; closing the panel or the influence dialog is
      // answered with no further action.
      if (w == editor_) QApplication::quit();
      return 1;
    default:
      return 0;
  }
}

// Grabs the bar and its first menu separately and joins them in one image. Returns a null image
// when there is no bar, no entry or no menu under the first entry.
QImage Showcase::menuPicture() {
  QWidget* frame = ws_.widget(editor_);
  auto* bar = frame ? frame->findChild<QMenuBar*>() : nullptr;
  if (!bar || bar->actions().isEmpty() || !bar->actions().first()->menu()) return {};
  QMenu* views = bar->actions().first()->menu();
  const QImage barImage = bar->grab().toImage();
  // popup returns at once, so pending events are processed before the grab to let the menu be laid
  // out and shown.
  views->popup(bar->mapToGlobal(bar->actionGeometry(bar->actions().first()).bottomLeft()));
  QCoreApplication::processEvents();
  const QImage popupImage = views->grab().toImage();
  views->hide();
  const int popupX = bar->actionGeometry(bar->actions().first()).left();
  // Wide enough for both parts: a 300-pixel bar with a 200-pixel popup at x = 150 needs 350.
  QImage picture(std::max(barImage.width(), popupX + popupImage.width()), barImage.height() + popupImage.height(),
                 QImage::Format_RGB32);
  // A new QImage has undefined contents, and the two parts need not cover it all.
  picture.fill(frame->palette().window().color());
  QPainter p(&picture);
  p.drawImage(0, 0, barImage);
  p.drawImage(popupX, barImage.height(), popupImage);
  return picture;
}

QImage Showcase::iconPicture() {
  QWidget* frame = ws_.widget(editor_);
  if (!frame || frame->windowIcon().isNull()) return {};
  const QImage icon = frame->windowIcon().pixmap(32, 32).toImage();
  constexpr int GAP = 8;
  // The width is 8 + 32 + 8 + 128 + 8 = 184 and the height 8 + 128 + 8 = 144.
  QImage picture(GAP + 32 + GAP + 128 + GAP, GAP + 128 + GAP, QImage::Format_RGB32);
  picture.fill(QColor(PANEL_FACE | 0xFF000000u));
  QPainter p(&picture);
  p.drawImage(GAP, GAP, icon);
  // The large copy starts at x = 48 and stretches the same 32-pixel image fourfold.
  p.drawImage(QRect(GAP + 32 + GAP, GAP, 128, 128), icon);
  return picture;
}

}  // namespace gallery
