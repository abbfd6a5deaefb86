// The studio's tests run with a QApplication and the Qt backend installed,
// on the offscreen platform unless another one is asked for, with the plug-in
// modules loaded once for the whole run as the program loads them.
#include <gtest/gtest.h>

#include <QApplication>

#include "studio/studio_fixture.h"

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleTest(&argc, argv);
  QApplication app(argc, argv);
  ::testing::AddGlobalTestEnvironment(new studio_test::StudioEnvironment);
  return RUN_ALL_TESTS();
}
