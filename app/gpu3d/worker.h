#pragma once
// The scene-build worker: one thread per GPU view with a single job slot in
// which the newest job wins, posting (seq, payload) to the view's queue.

#include "gpu3d/job.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace orvu::gpu3d {

// Builds the structure layer, the furniture rows and the light rows of a job,
// preparing its model files first on several threads. Structure failures are
// printed and leave `struct_url` none; row failures throw. Progress goes to
// the calling thread's sink.
ScenePayload _build_layers(const SceneJob& job);

// The progress sink of the calling thread (none: nobody listens).
void set_thread_progress(const ProgressFn* fn);
const ProgressFn* thread_progress();

// The view's thread-safe, unbounded result queue.
class ResultQueue {
 public:
  using Item = std::pair<long long, std::optional<ScenePayload>>;
  void put(Item item);
  std::optional<Item> get_nowait();
  bool empty() const;

 private:
  mutable std::mutex mu_;
  std::deque<Item> q_;
};

class _SceneBuild {
 public:
  using BuildFn = std::function<ScenePayload(const SceneJob&)>;
  // `build` stands in for _build_layers in tests.
  explicit _SceneBuild(ResultQueue& out_q, BuildFn build = _build_layers);
  // Stops, kills a running conversion and joins: the thread never outlives what it touches.
  ~_SceneBuild();
  _SceneBuild(const _SceneBuild&) = delete;
  _SceneBuild& operator=(const _SceneBuild&) = delete;

  // Hears the builds' progress on the worker thread; set before start.
  void set_progress(ProgressFn fn) { progress_ = std::move(fn); }
  void start();
  bool is_alive() const { return alive_.load(); }
  bool busy() const;
  void submit(std::shared_ptr<const SceneJob> job);
  void stop();
  void join();

 private:
  void run();

  ResultQueue& _q;
  BuildFn build_;
  ProgressFn progress_;
  mutable std::mutex mu_;
  std::condition_variable _cv;
  std::shared_ptr<const SceneJob> _job;
  bool _busy = false;
  std::atomic<bool> _stop{false};
  std::atomic<bool> alive_{false};
  std::thread th_;
};

}  // namespace orvu::gpu3d
