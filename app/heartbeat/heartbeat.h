#pragma once
// The usage heartbeat: at start and every 15 s one GET with the platform word
// and an anonymous installation id (16 random bytes, kept in the settings
// store). Fire and forget, on a background thread; at most one in flight.

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

class QTimer;

namespace orvu::heartbeat {

class HeartbeatService : public QObject {
  Q_OBJECT
 public:
  explicit HeartbeatService(QObject* parent = nullptr);
  // The process's one service (created on the first call, never destroyed).
  static HeartbeatService& instance();

  std::string install_id();
  void start();
  void stop();
  // Sends one heartbeat on a background thread; a tick while the previous one
  // is still under way is skipped.
  void send();
  // The request itself (8 s time-out), every failure ignored.
  static void _fire(const std::string& url);

  QTimer* _timer = nullptr;
  std::string _uid;

  // Replaces the request (tests); empty restores _fire.
  using Fire = std::function<void(const std::string& url)>;
  static void _set_fire(Fire fire);

 private:
  std::shared_ptr<std::atomic<bool>> _busy;  // shared with the request thread, which may outlive the service
};

}  // namespace orvu::heartbeat
