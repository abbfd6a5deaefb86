#pragma once
// Everything the gallery shows, made through the Qt backend from the plug-in's
// own resources: the Influence Editor's window (icon, menu, toolbar, status
// bar), the rollup (dialog 101) in a panel, the bones' influence dialog
// ("IDD_SVE") and a sheet of the cursors.
#include <QImage>
#include <memory>
#include <string>

#include "platform/qt/qt_windowsystem.h"
#include "platform/resources.h"

class QWidget;

namespace gallery {

class Showcase : public platform::WindowHandler {
 public:
  Showcase(platform::QtWindowSystem& ws, platform::ModuleHandle module);
  ~Showcase() override;

  // Makes every piece; on false, problem says which resource could not be shown.
  bool build(std::string& problem);
  void showAll();

  long handle(platform::Window w, platform::WindowEvent& e) override;

  QWidget* rollupWidget() { return ws_.widget(rollup_); }
  QWidget* influenceWidget() { return ws_.widget(influence_); }
  QWidget* toolbarWidget() { return ws_.widget(toolbar_); }
  QWidget* editorWidget() { return ws_.widget(editor_); }
  QWidget* cursorSheet() { return cursorSheet_.get(); }
  // The menu bar with its "&Views" popup open under it.
  QImage menuPicture();
  // The window's icon as the backend set it, at its size and four times enlarged.
  QImage iconPicture();

 private:
  bool makeEditor(std::string& problem);
  bool makeRollup(std::string& problem);
  bool makeInfluenceDialog(std::string& problem);
  bool makeCursorSheet(std::string& problem);

  platform::QtWindowSystem& ws_;
  platform::ModuleHandle module_;
  platform::Window editor_ = nullptr, toolbar_ = nullptr, statusBar_ = nullptr;
  platform::Window panel_ = nullptr, rollup_ = nullptr, influence_ = nullptr;
  std::unique_ptr<QWidget> cursorSheet_;
  char tooltip_[256] = "";
};

}  // namespace gallery
