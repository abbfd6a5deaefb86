#include "ui/messages.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "base/buffer.h"
#include "platform/resources.h"
#include "ui/module_instance.h"

namespace skelvane {

namespace {
constexpr int STRING_BUFFER_SIZE = 256;
constexpr size_t MESSAGE_BUFFER_SIZE = 2048;

char stringBuffer[STRING_BUFFER_SIZE];
}  // namespace

const char* loadResourceString(int id) {
  // One byte short of the buffer: at most 254 characters and the terminator.
  platform::loadString(moduleInstance(), id, stringBuffer, STRING_BUFFER_SIZE - 1);
  return stringBuffer;
}

int showMessage(platform::Window owner, unsigned type, const char* format, ...) {
  Buffer<char> buffer;
  if (!buffer.tryAllocate(MESSAGE_BUFFER_SIZE)) return 0;
  char* text = buffer.data();

  va_list args;
  va_start(args, format);
  // A longer text is cut to fit the buffer.
  if (std::vsnprintf(text, MESSAGE_BUFFER_SIZE, format, args) < 0) text[0] = '\0';
  va_end(args);

  platform::WindowSystem& ws = platform::windowSystem();
  ws.setForegroundWindow(owner);

  const char* caption = " ";
  const char* message = text;
  if (char* bar = std::strchr(text, '|')) {
    *bar = '\0';
    caption = text;
    message = bar + 1;
  }
  return ws.messageBox(owner, caption, message, type);
}

}  // namespace skelvane
