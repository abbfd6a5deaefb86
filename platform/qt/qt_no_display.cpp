/*
 * Installs a Qt message handler that replaces the fatal platform plug-in message with one line on
 * stderr and ends the process with code 1. During start-up other non-fatal messages are queued,
 * then replayed by applicationStarted. The state is global to the process and carries no lock.
 */
#include "platform/qt/qt_no_display.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace platform {
namespace {

QtMessageHandler previous = nullptr;
// Only the pointer is kept, so the caller's string must outlive the handler's use of it.
const char* programName = "";
bool starting = false;

struct HeldMessage {
  QtMsgType type;
  QString text;
};
std::vector<HeldMessage> held;

void passOn(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (previous)
    previous(type, context, message);
  else
    std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

void handler(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtFatalMsg && message.contains(QLatin1String("platform plugin"))) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable that is set but empty counts as naming no display.
    const bool named = (display && *display) || (wayland && *wayland);
    std::fprintf(stderr,
                 "%s: no window can be opened: %s; set DISPLAY or WAYLAND_DISPLAY to a running display, or "
                 "QT_QPA_PLATFORM=offscreen to run without one\n",
                 programName, named ? "the display named in the environment cannot be reached"
                       : "no display is named in the environment");
    std::fflush(stderr);
    // Ends the process without exit handlers or static destructors; returning instead would let Qt
    // abort.
    _exit(1);
  }
  // Fatal messages are not held, since Qt aborts once the handler returns and they would be lost.
  if (starting && type != QtFatalMsg) {
    held.push_back({type, message});
    return;
  }
  passOn(type, context, message);
}

}  // namespace

void sayWhenNoWindowCanOpen(const char* program) {
  programName = program;
  starting = true;
  previous = qInstallMessageHandler(handler);
}

void applicationStarted() {
  // Cleared before the replay, so a message raised meanwhile goes straight on and does not grow
  // held while it is being walked.
  starting = false;
  const QMessageLogContext none;
  for (const HeldMessage& m : held) passOn(m.type, none, m.text);
  held.clear();
}

}  // namespace platform
