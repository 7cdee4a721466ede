#include "base/parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace orvu::parallel {

namespace {

std::atomic<bool> g_serial{false};
thread_local bool t_inside = false;  // this thread runs a step of some call

class Pool {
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

  // False when another call holds the pool: the caller then runs alone.
  bool run(std::size_t n, std::size_t grain, const std::function<void(std::size_t, std::size_t)>& fn) {
    std::unique_lock busy(call_mu_, std::try_to_lock);
    if (!busy.owns_lock()) return false;
    {
      std::lock_guard lk(mu_);
      fn_ = &fn;
      n_ = n;
      grain_ = grain;
      next_.store(0);
      error_ = nullptr;
      active_ = int(threads_.size());
      ++gen_;
    }
    wake_.notify_all();
    take();
    std::unique_lock lk(mu_);
    done_.wait(lk, [&] { return active_ == 0; });
    fn_ = nullptr;
    if (error_) std::rethrow_exception(std::exchange(error_, nullptr));
    return true;
  }

 private:
  // Takes chunks until none is left.
  void take() {
    const bool was = t_inside;
    t_inside = true;
    for (;;) {
      const std::size_t b = next_.fetch_add(grain_);
      if (b >= n_) break;
      const std::size_t e = std::min(n_, b + grain_);
      try {
        (*fn_)(b, e);
      } catch (...) {
        std::lock_guard lk(mu_);
        if (!error_) error_ = std::current_exception();
      }
    }
    t_inside = was;
  }
  void work() {
    std::uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock lk(mu_);
        wake_.wait(lk, [&] { return stop_ || gen_ != seen; });
        if (stop_) return;
        seen = gen_;
      }
      take();
      std::lock_guard lk(mu_);
      if (--active_ == 0) done_.notify_one();
    }
  }

  std::vector<std::thread> threads_;
  std::mutex call_mu_;  // one call at a time
  std::mutex mu_;
  std::condition_variable wake_, done_;
  const std::function<void(std::size_t, std::size_t)>* fn_ = nullptr;
  std::size_t n_ = 0, grain_ = 1;
  std::atomic<std::size_t> next_{0};
  std::exception_ptr error_;
  int active_ = 0;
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
  if (n > grain && !t_inside && !g_serial.load() && pool().size() > 1 && pool().run(n, grain, fn)) return;
  for (std::size_t b = 0; b < n; b += grain) fn(b, std::min(n, b + grain));
}

int threads() { return serial() ? 1 : pool().size(); }

void set_serial(bool on) { g_serial.store(on); }
bool serial() { return g_serial.load(); }

}  // namespace orvu::parallel
