/*
 * Holds the installed interface pointer and the assertion handler, both process-wide state.
 */
#include "host/interface.h"

#include <cstdio>

namespace {
Interface* coreInterface = nullptr;

void defaultAssert(int line, const char* file) {
  std::fprintf(stderr, "assertion failed: %s, line %d\n", file ? file : "?", line);
}
AssertHandler assertHandler = defaultAssert;
}  // namespace

Interface* GetCOREInterface() { return coreInterface; }
void SetCOREInterface(Interface* ip) { coreInterface = ip; }

void assert1(int line, const char* file) { assertHandler(line, file); }
// Null restores the default, so assert1 can call through the pointer without checking it.
void SetAssertHandler(AssertHandler h) { assertHandler = h ? h : defaultAssert; }
