// An edit finds rooms and repairs walls with what earlier runs kept; on the
// oracle's seeded plans and edit sequences the outcome must be what a rebuild
// from scratch gives, record for record: walls, uids, rooms, names, settings.

#include "oracle.h"

#include <gtest/gtest.h>

namespace O = orvu::oracle;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build, several times slower, looks at a share of the seeds.
constexpr unsigned PLAN_SEEDS = 30;
constexpr unsigned EDIT_SEEDS = 25;
#else
constexpr unsigned PLAN_SEEDS = 300;
constexpr unsigned EDIT_SEEDS = 120;
#endif

void run_seeds(unsigned count, bool edits) {
  O::Options opt;
  opt.edits = edits;
  opt.differential = true;
  for (unsigned s = 1; s <= count; ++s)
    for (const auto& f : O::run_seed(s, opt).failures) ADD_FAILURE() << f;
}

}  // namespace

TEST(RoomsLocalRebuild, SeededPlansMatchRebuildFromScratch) { run_seeds(PLAN_SEEDS, false); }

TEST(RoomsLocalRebuild, SeededEditSequencesMatchRebuildFromScratch) { run_seeds(EDIT_SEEDS, true); }
