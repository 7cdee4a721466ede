#include "base/retire.h"

#include "base/parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace P = orvu::parallel;

namespace {

// Records on which thread it went.
struct Marked {
  Marked(std::atomic<int>* g, std::thread::id* w) : gone(g), where(w) {}
  Marked(const Marked&) = delete;
  std::atomic<int>* gone;
  std::thread::id* where;
  ~Marked() {
    *where = std::this_thread::get_id();
    gone->fetch_add(1);
  }
};

}  // namespace

// What is retired goes off the calling thread, once its other holders let go
// too; under the serial switch it goes at once on the caller.
TEST(Retire, GoesElsewhereOnceTheLastHolderLetsGo) {
  std::atomic<int> gone{0};
  std::thread::id where;
  auto kept = std::make_shared<Marked>(&gone, &where);
  P::retire(kept);
  P::drain_retired();
  EXPECT_EQ(gone.load(), 0);  // still held here
  P::retire(std::move(kept));
  P::drain_retired();
  EXPECT_EQ(gone.load(), 1);
  EXPECT_NE(where, std::this_thread::get_id());

  P::set_serial(true);
  P::retire(std::make_shared<Marked>(&gone, &where));
  P::set_serial(false);
  EXPECT_EQ(gone.load(), 2);
  EXPECT_EQ(where, std::this_thread::get_id());
  P::retire(nullptr);
  P::drain_retired();
}
