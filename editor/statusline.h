#pragma once
// The editor's status bar: one part across the window, its text set by printf rules.

// A visible status bar of one part whose right edge is the client width, empty.
void createStatusBar();
// Formats into a fresh 1024-byte buffer, shows it and repaints the bar at
// once. When the buffer cannot be had the line stays as it was.
void showStatus(const char* format, ...) __attribute__((format(printf, 1, 2)));
