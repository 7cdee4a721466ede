#include "gpu3d/worker.h"

#include "gpu3d/convert.h"
#include "gpu3d/gpu_cache.h"
#include "gpu3d/structure.h"

#include <QString>
#include <QUrl>

#include <iostream>

namespace orvu::gpu3d {

ScenePayload _build_layers(const SceneJob& job) {
  ScenePayload p;
  p.rows = _furniture_rows(job);
  p.lamps = job.light_rows;
  std::optional<std::string> path;
  try {
    path = _structure_file_qml(job);
  } catch (const std::exception& e) {
    std::cerr << "3D: 结构层生成失败：" << e.what() << std::endl;
    path.reset();
  }
  if (path && !path->empty())
    p.struct_url = QUrl::fromLocalFile(QString::fromStdString(*path)).toString().toStdString();
  return p;
}

void ResultQueue::put(Item item) {
  std::lock_guard lk(mu_);
  q_.push_back(std::move(item));
}

std::optional<ResultQueue::Item> ResultQueue::get_nowait() {
  std::lock_guard lk(mu_);
  if (q_.empty()) return std::nullopt;
  Item it = std::move(q_.front());
  q_.pop_front();
  return it;
}

bool ResultQueue::empty() const {
  std::lock_guard lk(mu_);
  return q_.empty();
}

_SceneBuild::_SceneBuild(ResultQueue& out_q, BuildFn build) : _q(out_q), build_(std::move(build)) {}

_SceneBuild::~_SceneBuild() {
  stop();
  join();
}

void _SceneBuild::start() {
  if (th_.joinable()) return;
  alive_ = true;
  th_ = std::thread([this] { run(); });
}

bool _SceneBuild::busy() const {
  std::lock_guard lk(mu_);
  return _busy || _job != nullptr;
}

void _SceneBuild::submit(std::shared_ptr<const SceneJob> job) {
  {
    std::lock_guard lk(mu_);
    _job = std::move(job);
  }
  _cv.notify_all();
}

void _SceneBuild::stop() {
  {
    std::lock_guard lk(mu_);
    _stop = true;
    _job.reset();
  }
  _cv.notify_all();
}

void _SceneBuild::join() {
  if (th_.joinable() && th_.get_id() != std::this_thread::get_id()) th_.join();
}

void _SceneBuild::run() {
  // A conversion in progress is killed as soon as the view stops its worker.
  set_thread_cancel(&_stop);
  for (;;) {
    std::shared_ptr<const SceneJob> job;
    {
      std::unique_lock lk(mu_);
      _cv.wait(lk, [this] { return _job != nullptr || _stop.load(); });
      if (_stop) break;
      job = std::move(_job);
      _job.reset();
      _busy = true;
    }
    std::optional<ScenePayload> payload;
    try {
      payload = build_(*job);
    } catch (const std::exception& e) {
      std::cerr << "3D: 场景生成失败：" << e.what() << std::endl;
      payload.reset();
    } catch (...) {
      std::cerr << "3D: 场景生成失败" << std::endl;
      payload.reset();
    }
    {
      std::lock_guard lk(mu_);
      const bool superseded = _job != nullptr || _stop.load();
      if (!superseded) _q.put({job->seq, std::move(payload)});
      _busy = false;
    }
  }
  set_thread_cancel(nullptr);
  alive_ = false;
}

}  // namespace orvu::gpu3d
