#include "cloud/cloud.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  // Nothing here may reach the vendor's host: a test that forgets its own
  // server meets a closed loopback port.
  orvu::cloud::_set_api_base("https://127.0.0.1:9/api");
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
