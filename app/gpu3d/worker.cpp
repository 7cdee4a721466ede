/*
 * Builds the contents of a 3D scene from a job on a worker thread and hands them over through a
 * queue. submit fills a single slot; run empties it, builds without holding the lock and posts the
 * job's number with the payload, or with none after a failure. A result is dropped when a newer
 * job or a stop arrived meanwhile. The cancel flag and progress sink belong to the thread, so
 * _build_layers picks them up without parameters.
 */
#include "gpu3d/worker.h"

#include "gpu3d/convert.h"
#include "gpu3d/gpu_cache.h"
#include "gpu3d/prep.h"
#include "gpu3d/structure.h"

#include <QString>
#include <QUrl>

#include <iostream>
#include <thread>

namespace orvu::gpu3d {

namespace {
thread_local const ProgressFn* t_progress = nullptr;

void report(PrepStep step, int k, int n) {
  if (t_progress && *t_progress) (*t_progress)(step, k, n);
}
}  // namespace

void set_thread_progress(const ProgressFn* fn) { t_progress = fn; }
const ProgressFn* thread_progress() { return t_progress; }

ScenePayload _build_layers(const SceneJob& job) {
  ScenePayload p;
  // The structure layer is made while the models are prepared: both wait
  // mostly on the converter.
  std::optional<std::string> path;
  // Thread-local values do not carry over to a new thread, so the cancel flag is passed on by
  // hand. The progress sink is not, so only the calling thread reports.
  std::thread structure([&job, &path, cancel = thread_cancel()] {
    set_thread_cancel(cancel);
    try {
      path = _structure_file_qml(job);
    } catch (const std::exception& e) {
      std::cerr << "3D: 结构层生成失败：" << e.what() << std::endl;
      path.reset();
    } catch (...) {
      std::cerr << "3D: 结构层生成失败" << std::endl;
      path.reset();
    }
  });
  // Joins when a step below throws: destroying a joinable std::thread would end the process. Being
  // declared after the thread, it is destroyed first.
  struct Join {
    std::thread& t;
    ~Join() {
      if (t.joinable()) t.join();
    }
  } join{structure};
  _prepare_models(job, t_progress ? *t_progress : ProgressFn());
  p.rows = _furniture_rows(job);
  p.lamps = job.light_rows;
  report(PrepStep::structure, 0, 1);
  // `path` belongs to the other thread until this join; it must not be read earlier.
  structure.join();
  report(PrepStep::structure, 1, 1);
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
    // Set under the lock although atomic, so the worker cannot miss it between testing its
    // condition and going to sleep.
    _stop = true;
    _job.reset();
  }
  _cv.notify_all();
}

void _SceneBuild::join() {
  // A thread cannot join itself, so a call from the worker returns at once.
  if (th_.joinable() && th_.get_id() != std::this_thread::get_id()) th_.join();
}

void _SceneBuild::run() {
  // A conversion in progress is killed as soon as the view stops its worker.
  set_thread_cancel(&_stop);
  set_thread_progress(&progress_);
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
      // Decided and posted under the lock submit takes, so once a newer submit has returned, no
      // older result is posted.
      const bool superseded = _job != nullptr || _stop.load();
      if (!superseded) _q.put({job->seq, std::move(payload)});
      _busy = false;
    }
  }
  set_thread_cancel(nullptr);
  set_thread_progress(nullptr);
  alive_ = false;
}

}  // namespace orvu::gpu3d
