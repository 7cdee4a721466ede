/*
 * Isolates each test from the real library and from the tests before it. `SetUp` redirects the
 * environment before the paths are initialised, then clears the registry and both hooks, and
 * `TearDown` undoes this. Tests add files with `write` or `install_fixture` and load the library
 * themselves. A derived class that overrides `SetUp` must call this one first.
 */
#pragma once
// A throw-away assets folder and user-data folder for tests of the model
// library: ASSETS_DIR and USER_DATA_DIR point into a temporary folder and the
// registry starts empty.

#include "appinfo/appinfo.h"
#include "data/mesh_hooks.h"
#include "data/model_library.h"
#include "build_config.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QTemporaryDir>

#include <string>

class LibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp_.isValid());
    // `qgetenv` returns an empty array for both an unset and an empty variable, so the flag is
    // needed to restore the right one.
    had_local_ = qEnvironmentVariableIsSet("LOCALAPPDATA");
    old_local_ = qgetenv("LOCALAPPDATA");
    QDir(tmp_.path()).mkpath(QStringLiteral("assets/models"));
    qputenv("LOCALAPPDATA", (tmp_.path() + QStringLiteral("/local")).toUtf8());
    orvu::appinfo::Environment env = orvu::appinfo::process_environment();
    env.program_root = root();
    orvu::appinfo::init_paths(env);
    orvu::data::reset_model_registry();
    // The hooks outlive a single test, so one left over from an earlier test must be cleared.
    orvu::data::set_library_check({});
    orvu::data::set_measure_hook({});
  }

  void TearDown() override {
    if (had_local_)
      qputenv("LOCALAPPDATA", old_local_);
    else
      qunsetenv("LOCALAPPDATA");
    orvu::appinfo::_forget_paths();
    orvu::data::reset_model_registry();
    orvu::data::set_library_check({});
    orvu::data::set_measure_hook({});
  }

  std::string root() const { return tmp_.path().toStdString(); }
  std::string library() const { return root() + "/assets/models"; }
  std::string user_dir() const { return orvu::appinfo::USER_DATA_DIR(); }

  // Writes `text` to the file `rel` under the temporary folder; returns its path.
  std::string write(const std::string& rel, const std::string& text) {
    const QString path = tmp_.path() + QLatin1Char('/') + QString::fromStdString(rel);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    // A non-fatal check, because fatal ones can only be used in functions that return void. The
    // file is closed when `f` goes out of scope, so the caller can read it at once.
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text.data(), static_cast<qint64>(text.size()));
    return path.toStdString();
  }

  std::string read(const std::string& path) {
    QFile f(QString::fromStdString(path));
    // A file that cannot be opened reads as empty text, so an empty result does not prove that the
    // file exists.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll().toStdString();
  }

  // Copies a fixture folder of tests/core/data/fixtures into the library folder.
  void install_fixture(const std::string& name) {
    const QString src =
        QStringLiteral(ORVU_SOURCE_ROOT "/tests/core/data/fixtures/") + QString::fromStdString(name);
    QDirIterator it(src, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      const QString file = it.next();
      const QString dst =
          QString::fromStdString(library()) + QLatin1Char('/') + QDir(src).relativeFilePath(file);
      QDir().mkpath(QFileInfo(dst).absolutePath());
      // `QFile::copy` refuses to overwrite, so a file already written there has to go first.
      QFile::remove(dst);
      ASSERT_TRUE(QFile::copy(file, dst)) << dst.toStdString();
    }
  }

  // Deletes the folder when the fixture object is destroyed, which is after `TearDown`.
  QTemporaryDir tmp_;

 private:
  bool had_local_ = false;
  QByteArray old_local_;
};
