/*
 * Builds the one editor record on the first call and hands every caller a reference to that same
 * object.
 */
#include "editor/editorstate.h"

InfluenceEditor& influenceEditor() {
  static InfluenceEditor editor;
  return editor;
}
