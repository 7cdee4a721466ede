#pragma once
// Caps the size of files this process may write for as long as it lives, so a
// write fails half way the way it does on a full disk.

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace orvu::testing {

class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ok_ = getrlimit(RLIMIT_FSIZE, &old_) == 0;
    EXPECT_TRUE(ok_);
    prev_ = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old_;
    small.rlim_cur = bytes;
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  }
  ~FileSizeLimit() {
    if (ok_) setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, prev_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit old_{};
  bool ok_ = false;
  void (*prev_)(int) = SIG_DFL;
};

}  // namespace orvu::testing
