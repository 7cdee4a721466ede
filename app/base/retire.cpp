/*
 * Hands shared pointers to one background thread, started on first use, so that releasing what
 * they hold need not run on the caller. The worker swaps out the whole queue, clears it without
 * the lock and only then raises the done count, which drain compares with the added count.
 */
#include "base/retire.h"

#include "base/parallel.h"

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

namespace orvu::parallel {

namespace {

class Retirer {
 public:
  Retirer() : thread_([this] { work(); }) {}
  ~Retirer() {
    {
      std::lock_guard lk(mu_);
      stop_ = true;
    }
    wake_.notify_all();
    thread_.join();
  }

  void add(std::shared_ptr<const void> p) {
    {
      std::lock_guard lk(mu_);
      queue_.push_back(std::move(p));
      ++added_;
    }
    wake_.notify_one();
  }

  void drain() {
    std::unique_lock lk(mu_);
    // Fixed at entry, so pointers added during the wait do not prolong it.
    const std::uint64_t upto = added_;
    done_cv_.wait(lk, [&] { return done_ >= upto; });
  }

 private:
  void work() {
    std::vector<std::shared_ptr<const void>> batch;
    std::unique_lock lk(mu_);
    for (;;) {
      wake_.wait(lk, [&] { return stop_ || !queue_.empty(); });
      // Stopping waits for an empty queue, so pointers still queued at destruction are released
      // first.
      if (queue_.empty() && stop_) return;
      batch.swap(queue_);
      lk.unlock();
      const std::uint64_t n = batch.size();
      batch.clear();
      lk.lock();
      done_ += n;
      done_cv_.notify_all();
    }
  }

  std::mutex mu_;
  std::condition_variable wake_, done_cv_;
  std::vector<std::shared_ptr<const void>> queue_;
  std::uint64_t added_ = 0, done_ = 0;
  bool stop_ = false;
  std::thread thread_;  // last: starts once the rest is made
};

Retirer& retirer() {
  static Retirer r;
  return r;
}

}  // namespace

void retire(std::shared_ptr<const void> p) {
  // Under the serial switch `p` goes here, as the caller lets go.
  if (!p || serial()) return;
  retirer().add(std::move(p));
}

void drain_retired() { retirer().drain(); }

}  // namespace orvu::parallel
