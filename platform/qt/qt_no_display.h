#pragma once
// Without a display to reach, Qt ends the program with an abort and a page
// of plug-in names. Our Qt programs say instead, in one line, why no window
// opens and how to run it, and exit with the bad-data code.
namespace platform {

// Installs the message handler that turns Qt's fatal "no platform plugin
// could be initialized" into that line. Until applicationStarted, Qt's other
// messages are held back, since on that path they only repeat the reason;
// call it before the QApplication is made.
void sayWhenNoWindowCanOpen(const char* program);
// The QApplication exists: the messages held back are passed on, and from
// now on every message goes straight on.
void applicationStarted();

}  // namespace platform
