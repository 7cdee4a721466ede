#pragma once
// The usage heartbeat: at start and every 15 s one GET with the platform word
// and an anonymous installation id (16 random bytes, kept in the settings
// store). Fire and forget, on a background thread; at most one in flight.
// When the service stops and when the application quits, a request under way
// is abandoned (aborted at once) and its thread joined, so quitting never
// waits for a slow server and no request runs on while Qt tears itself down.

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>
#include <thread>

class QTimer;

namespace orvu::heartbeat {

class HeartbeatService : public QObject {
  Q_OBJECT
 public:
  explicit HeartbeatService(QObject* parent = nullptr);
  ~HeartbeatService() override;
  // The process's one service (created on the first call, never destroyed).
  static HeartbeatService& instance();

  std::string install_id();
  void start();
  // Stops the timer and abandons a request under way.
  void stop();
  // Sends one heartbeat on a background thread; a tick while the previous one
  // is still under way is skipped.
  void send();
  // The request itself (8 s time-out, aborted when `stop` is requested), every failure ignored.
  static void _fire(const std::string& url, std::stop_token stop);

  QTimer* _timer = nullptr;
  std::string _uid;

  // Replaces the request (tests); empty restores _fire.
  using Fire = std::function<void(const std::string& url, std::stop_token stop)>;
  static void _set_fire(Fire fire);

 private:
  void _join();
  // Aborts the request under way, then joins its thread.
  void _abandon();

  std::shared_ptr<std::atomic<bool>> _busy;  // set while the request thread runs
  std::jthread _worker;
};

}  // namespace orvu::heartbeat
