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

class Online : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(loopback::certs().ok) << "openssl could not make the test certificates";
    ASSERT_TRUE(server_.listening());
    orvu::cloud::_set_api_base(server_.base() + "/api");
    ASSERT_TRUE(tmp_.isValid());
    keep("APPDATA");
    keep("XDG_CONFIG_HOME");
    keep("TEMP");
    qunsetenv("APPDATA");
    qputenv("XDG_CONFIG_HOME", QString(tmp_.path() + "/config").toUtf8());
    qputenv("TEMP", QString(tmp_.path() + "/temp").toUtf8());
    orvu::cloud::_forget_store();
  }
  void TearDown() override {
    for (const auto& [name, value] : saved_)
      if (value) qputenv(name.c_str(), *value);
      else qunsetenv(name.c_str());
    orvu::cloud::_set_api_base("https://127.0.0.1:9/api");
    orvu::cloud::_forget_store();
  }
  void keep(const char* name) {
    saved_.emplace_back(name, qEnvironmentVariableIsSet(name) ? std::optional<QByteArray>(qgetenv(name)) : std::nullopt);
  }
  std::string path(const QString& rel) const { return QString(tmp_.path() + u'/' + rel).toStdString(); }

  loopback::Server server_{loopback::certs().good};
  QTemporaryDir tmp_;
  std::vector<std::pair<std::string, std::optional<QByteArray>>> saved_;
};

}  // namespace online_test
