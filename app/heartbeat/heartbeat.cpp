/*
 * A timer tick calls send(), which builds the URL, copies the request hook under its lock and
 * hands both to a worker thread. A shared busy flag, taken in send() and cleared as the worker's
 * last act, keeps requests from overlapping. The timer and the thread handle have no lock of their
 * own, so start(), stop() and send() belong on the object's own thread.
 */
#include "heartbeat/heartbeat.h"

#include "base/text_form.h"
#include "cloud/cloud.h"
#include "updater/updater.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTimer>

#include <mutex>
#include <thread>

namespace orvu::heartbeat {

namespace C = orvu::cloud;

namespace {

std::mutex& fire_lock() {
  // Never deleted, so the lock stays usable during static destruction.
  static auto* m = new std::mutex;
  return *m;
}

HeartbeatService::Fire& fire_hook() {
  static auto* f = new HeartbeatService::Fire;
  return *f;
}

}  // namespace

HeartbeatService::HeartbeatService(QObject* parent) : QObject(parent), _busy(std::make_shared<std::atomic<bool>>(false)) {}

HeartbeatService::~HeartbeatService() { _abandon(); }

HeartbeatService& HeartbeatService::instance() {
  static auto* inst = new HeartbeatService;
  return *inst;
}

std::string HeartbeatService::install_id() {
  if (!_uid.empty()) return _uid;
  const Value stored = C::get_value(C::K_INSTALL_ID);
  std::string uid = truthy(stored) ? text_form(stored) : std::string();
  static const QRegularExpression re(QStringLiteral("^[0-9a-f]{32}$"));
  // A stored value of another form is replaced. Four 32-bit words are 16 bytes, which toHex()
  // turns into 32 digits, so the new id passes this test on the next run.
  if (!re.match(QString::fromStdString(uid)).hasMatch()) {
    quint32 words[4];
    QRandomGenerator::system()->fillRange(words);
    uid = QByteArray(reinterpret_cast<const char*>(words), sizeof words).toHex().toStdString();
    C::set_value(C::K_INSTALL_ID, uid);  // a failed save still leaves the id for this process
  }
  _uid = uid;
  return _uid;
}

void HeartbeatService::start() {
  // A second start() thus replaces the timer instead of adding another.
  stop();
  if (auto* app = QCoreApplication::instance())
    connect(app, &QCoreApplication::aboutToQuit, this, &HeartbeatService::stop, Qt::UniqueConnection);
  _timer = new QTimer(this);
  _timer->setInterval(C::HEARTBEAT_INTERVAL_MS);
  connect(_timer, &QTimer::timeout, this, [this] {
    try {
      send();
    } catch (const std::exception&) {
      // A tick that cannot be sent is dropped; the next one tries again.
    }
  });
  _timer->start();
  send();
}

void HeartbeatService::stop() {
  if (_timer) {
    _timer->stop();
    _timer->deleteLater();
    _timer = nullptr;
  }
  _abandon();
}

void HeartbeatService::_join() {
  if (_worker.joinable()) _worker.join();
}

void HeartbeatService::_abandon() {
  // The stop request must come first; joining alone would wait until the request ended by itself.
  _worker.request_stop();
  _join();
}

void HeartbeatService::send() {
  // A slow endpoint must not pile up threads: skip while one is under way.
  if (_busy->exchange(true)) return;
  const C::Params params{{"os", updater::os_name()}, {"uid", install_id()}};
  const std::string url = C::api_url(std::string(C::APP_PREFIX) + "_heartbeat", params);
  Fire fire;
  {
    std::lock_guard g(fire_lock());
    fire = fire_hook();
  }
  try {
    _join();  // the last request has ended (busy was clear)
    // The thread gets copies of all it uses, so it never touches the object.
    _worker = std::jthread([url, fire, busy = _busy](std::stop_token stop) {
      if (fire) fire(url, stop);
      else _fire(url, stop);
      busy->store(false);
    });
  } catch (...) {
    // No thread was started to clear the flag, and left set it would make every later tick return
    // early.
    _busy->store(false);
    throw;
  }
}

void HeartbeatService::_fire(const std::string& url, std::stop_token stop) {
  try {
    C::http_get_bytes(url, 8, {}, std::move(stop));
  } catch (...) {
    // Heartbeats are never reported.
  }
}

void HeartbeatService::_set_fire(Fire fire) {
  std::lock_guard g(fire_lock());
  fire_hook() = std::move(fire);
}

}  // namespace orvu::heartbeat
