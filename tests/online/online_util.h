#pragma once
// Shared pieces of the online-services tests: a loopback server whose base
// is the API base for the test's scope, and a temporary settings and package folder.

#include "cloud/cloud.h"
#include "support/loopback_https.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QThread>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace online_test {

// Runs events until `done` or `ms` have passed.
inline bool wait_for(const std::function<bool()>& done, int ms = 10000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    QThread::msleep(2);
  }
  return done();
}

// The settings, the package folder and the temporary folder of the online
// services inside `root` for the object's life; the API base it is given.
class OnlineEnv {
 public:
  OnlineEnv(const QString& root, const std::string& api_base) {
    keep("APPDATA");
    keep("XDG_CONFIG_HOME");
    keep("TEMP");
    qunsetenv("APPDATA");
    qputenv("XDG_CONFIG_HOME", QString(root + "/config").toUtf8());
    qputenv("TEMP", QString(root + "/temp").toUtf8());
    orvu::cloud::_set_api_base(api_base);
    orvu::cloud::_forget_store();
  }
  ~OnlineEnv() {
    for (const auto& [name, value] : saved_)
      if (value) qputenv(name.c_str(), *value);
      else qunsetenv(name.c_str());
    orvu::cloud::_set_api_base("https://127.0.0.1:9/api");
    orvu::cloud::_forget_store();
  }
  OnlineEnv(const OnlineEnv&) = delete;
  OnlineEnv& operator=(const OnlineEnv&) = delete;

 private:
  void keep(const char* name) {
    saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
  }
  std::vector<std::pair<std::string, std::optional<QByteArray>>> saved_;
};

class Online : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loopback::certs().ok) << "openssl could not make the test certificates";
    ASSERT_TRUE(server_.listening());
    ASSERT_TRUE(tmp_.isValid());
    env_ = std::make_unique<OnlineEnv>(tmp_.path(), server_.base() + "/api");
  }
  void TearDown() override { env_.reset(); }
  std::string path(const QString& rel) const { return QString(tmp_.path() + u'/' + rel).toStdString(); }

  loopback::Server server_{loopback::certs().good};
  QTemporaryDir tmp_;
  std::unique_ptr<OnlineEnv> env_;
};

}  // namespace online_test
