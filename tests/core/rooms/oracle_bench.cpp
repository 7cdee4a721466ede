// Runs the room oracle over many seeds (more than the test does) and sums up
// the failures; with --seed it replays one seed and shows its steps.
//   bench_rooms_oracle [--first N] [--count N] [--seed N] [--plans-only] [--verbose]

#include "oracle.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
  unsigned first = 1, count = 2000;
  orvu::oracle::Options opt;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const bool has_value = i + 1 < argc;
    if (!std::strcmp(a, "--first") && has_value) first = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (!std::strcmp(a, "--count") && has_value) count = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (!std::strcmp(a, "--seed") && has_value) {
      first = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
      count = 1;
    } else if (!std::strcmp(a, "--plans-only")) opt.edits = false;
    else if (!std::strcmp(a, "--verbose")) opt.verbose = true;
    else {
      std::fprintf(stderr, "usage: %s [--first N] [--count N] [--seed N] [--plans-only] [--verbose]\n", argv[0]);
      return 2;
    }
  }
  const auto t0 = std::chrono::steady_clock::now();
  unsigned failed = 0, steps = 0;
  for (unsigned s = first; s < first + count; ++s) {
    const auto out = orvu::oracle::run_seed(s, opt);
    steps += static_cast<unsigned>(out.steps);
    if (opt.verbose) std::printf("seed %u:\n%s", s, out.log.c_str());
    if (out.failures.empty()) continue;
    ++failed;
    for (const auto& f : out.failures) std::printf("%s\n", f.c_str());
  }
  const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  std::printf("%u of %u seeds failed (%u steps checked, %.1f s)\n", failed, count, steps, secs);
  return failed ? 1 : 0;
}
