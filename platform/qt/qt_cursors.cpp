// Cursors: shapes made from the cursor images, shown over every client area.
#include <QPixmap>

#include "platform/qt/qt_images.h"
#include "platform/qt/qt_objects.h"
#include "platform/qt/qt_window_widgets.h"
#include "platform/qt/qt_windowsystem.h"
#include "platform/records.h"

namespace platform {

Cursor QtWindowSystem::createCursor(const CursorResource& image) {
  const QImage picture = paletteImage(image.width, image.height, image.colours, image.pixels);
  if (picture.isNull()) return nullptr;
  cursors_.push_back(std::make_unique<QtCursor>(QtCursor{QCursor(QPixmap::fromImage(picture), image.hotX, image.hotY)}));
  return reinterpret_cast<Cursor>(cursors_.back().get());
}

Cursor QtWindowSystem::standardArrowCursor() {
  cursors_.push_back(std::make_unique<QtCursor>(QtCursor{QCursor(Qt::ArrowCursor)}));
  return reinterpret_cast<Cursor>(cursors_.back().get());
}

const QCursor* QtWindowSystem::cursorShape(Cursor c) const {
  const QtCursor* shape = findRecord(cursors_, c);
  return shape ? &shape->shape : nullptr;
}

// The current cursor shows over every window's client area; none leaves
// each with the default.
void QtWindowSystem::applyCursor() {
  const QCursor* shape = cursorShape(cursor_);
  for (auto& [h, o] : objects_) {
    if (o->kind != QtKind::TopLevel) continue;
    QWidget* client = static_cast<QtTopLevel&>(*o).client;
    if (shape)
      client->setCursor(*shape);
    else
      client->unsetCursor();
  }
}

}  // namespace platform
