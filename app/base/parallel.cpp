#include "base/parallel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace orvu::parallel {

namespace {

std::atomic<bool> g_serial{false};
std::atomic<std::size_t> g_pool_calls{0};
thread_local bool t_inside = false;  // this thread runs a step of some call

// A hint to the core that this thread waits in a loop.
inline void pause() {
#if defined(__x86_64__) || defined(__i386__)
  __builtin_ia32_pause();
#endif
}

// One call's chunks. Kept alive by every thread that took it, so that a worker
// waking after the call returned finds no chunk left and touches nothing else.
struct Job {
  const std::function<void(std::size_t, std::size_t)>* fn = nullptr;
  std::size_t n = 0, grain = 1, chunks = 0;
  std::atomic<std::size_t> next{0};
  std::atomic<std::size_t> finished{0};
  std::atomic<bool> others_woken{false};
  std::mutex mu;
  std::condition_variable all_done;
  std::exception_ptr error;

  // Takes chunks until none is left.
  void take() {
    const bool was = t_inside;
    t_inside = true;
    for (;;) {
      const std::size_t c = next.fetch_add(1);
      if (c >= chunks) break;
      const std::size_t b = c * grain;
      try {
        (*fn)(b, std::min(n, b + grain));
      } catch (...) {
        std::lock_guard lk(mu);
        if (!error) error = std::current_exception();
      }
      if (finished.fetch_add(1) + 1 == chunks) {
        std::lock_guard lk(mu);
        all_done.notify_all();
      }
    }
    t_inside = was;
  }
};

class Pool {
  static constexpr std::chrono::microseconds SPIN{200};

 public:
  Pool() {
    const int cores = int(std::thread::hardware_concurrency());
    const int workers = std::clamp(cores, 1, 8) - 1;
    for (int i = 0; i < workers; ++i) threads_.emplace_back([this] { work(); });
  }
  ~Pool() {
    {
      std::lock_guard lk(mu_);
      stop_ = true;
    }
    wake_.notify_all();
    for (auto& t : threads_) t.join();
  }
  int size() const { return int(threads_.size()) + 1; }

  // False when another call holds the pool: the caller then runs alone. The
  // caller waits for the chunks only, not for every worker to wake.
  bool run(std::size_t n, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& fn) {
    std::unique_lock busy(call_mu_, std::try_to_lock);
    if (!busy.owns_lock()) return false;
    g_pool_calls.fetch_add(1, std::memory_order_relaxed);
    auto job = std::make_shared<Job>();
    job->fn = &fn;
    job->n = n;
    job->grain = grain;
    job->chunks = (n + grain - 1) / grain;
    {
      std::lock_guard lk(mu_);
      job_ = job;
      ++gen_;
    }
    // Waking a sleeping thread costs its waker several microseconds a thread
    // on a virtual machine: the caller wakes one worker, which wakes the rest
    // while the caller is already at its chunks.
    wake_.notify_one();
    job->take();
    // The last chunks mostly end within some tens of microseconds, sooner
    // than a sleeping caller would be woken.
    const auto spin_until = std::chrono::steady_clock::now() + SPIN;
    for (int i = 0; job->finished.load() != job->chunks; ++i) {
      pause();
      if ((i & 63) == 63 && std::chrono::steady_clock::now() > spin_until) break;
    }
    if (job->finished.load() != job->chunks) {
      std::unique_lock lk(job->mu);
      job->all_done.wait(lk, [&] { return job->finished.load() == job->chunks; });
    }
    {
      std::lock_guard lk(mu_);
      if (job_ == job) job_.reset();
    }
    if (job->error) std::rethrow_exception(job->error);
    return true;
  }

 private:
  void work() {
    std::uint64_t seen = 0;
    for (;;) {
      std::shared_ptr<Job> job;
      {
        std::unique_lock lk(mu_);
        wake_.wait(lk, [&] { return stop_ || gen_ != seen; });
        if (stop_) return;
        seen = gen_;
        job = job_;
      }
      if (!job) continue;
      if (!job->others_woken.exchange(true)) wake_.notify_all();
      job->take();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex call_mu_;  // one call at a time
  std::mutex mu_;
  std::condition_variable wake_;
  std::shared_ptr<Job> job_;
  std::uint64_t gen_ = 0;
  bool stop_ = false;
};

Pool& pool() {
  static Pool p;
  return p;
}

}  // namespace

void for_chunks(std::size_t n, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& fn) {
  if (n == 0) return;
  grain = std::max<std::size_t>(grain, 1);
  if (n > grain * (MIN_SPREAD_CHUNKS - 1) && !t_inside && !g_serial.load() && pool().size() > 1 && pool().run(n, grain, fn)) return;
  for (std::size_t b = 0; b < n; b += grain) fn(b, std::min(n, b + grain));
}

int threads() { return serial() ? 1 : pool().size(); }

void set_serial(bool on) { g_serial.store(on); }
bool serial() { return g_serial.load(); }

std::size_t pool_calls() { return g_pool_calls.load(std::memory_order_relaxed); }

}  // namespace orvu::parallel
