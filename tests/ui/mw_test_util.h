#pragma once
// A fixture for main-window tests: the user folders point at a fresh
// temporary folder for each test, and the model registry starts empty.

#include "appinfo/appinfo.h"
#include "data/model_library.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QTemporaryDir>

#include <optional>

class MwTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* name : {"HOME", "XDG_DATA_HOME", "LOCALAPPDATA"}) {
      saved_.push_back({name, qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt});
      qputenv(name, tmp_.path().toUtf8());
    }
    orvu::appinfo::init_paths();
    orvu::data::reset_model_registry();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_) {
      if (value) qputenv(name, *value);
      else qunsetenv(name);
    }
    orvu::appinfo::init_paths();
  }

  QTemporaryDir tmp_;

 private:
  std::vector<std::pair<const char*, std::optional<QByteArray>>> saved_;
};
