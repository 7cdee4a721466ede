#pragma once
// The repair passes of the room finder's junction repair, shared by the plain
// run and the memo run, with an optional record of what each pass did to each
// wall. Internal to room finding.

#include "models/num_field.h"
#include "rooms/rooms.h"

#include <cstdint>
#include <vector>

namespace orvu::rooms::detail {

// Axis-aligned box, inclusive bounds.
struct Box {
  double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;
};

// What a run did, per source wall (the entry it started as and every piece cut from it).
struct RunTrace {
  std::vector<char> quiet;  // never changed by any step and never cut
  std::vector<Box> env;     // holds every drawn line the source's pieces had at any time
  std::vector<std::size_t> sizes;  // list size after each pass
  bool budget_hit = false;  // the size budget ended the passes
  bool leaked = false;      // a mark set to see writes came back: the run is void
  bool odd = false;         // a wall was written in a pass that left its numbers' values as they were
};

// Whether the marks that show writes of the end moves can be set (a check of
// the number field's layout); without them no wall counts as quiet.
bool can_trace();

// The repair passes on `arr` (private copies of straight walls of 1 mm or more
// with finite numbers), in place. `src[k]` names the source of arr[k] and is
// kept in line with the pieces; `trace`, when given, is filled (sized by the
// largest source + 1). `settled`: `arr` are copies of a list that
// `settled_input` accepted, so the passes leave it as it is.
void repair_passes(PrepList& arr, std::vector<std::uint32_t>& src, double touch, std::size_t budget, RunTrace* trace,
                   bool settled = false);

// Whether the repairable entries of `walls` (in order, no arc chord among
// them) are a fixpoint the network repair just returned (conn::_settled).
// `rep`, when given, receives repairable() of every entry.
bool settled_input(const PrepList& walls, double touch, std::vector<char>* rep = nullptr);

// How often the passes were skipped on a settled list on this thread. For tests.
std::size_t& settled_runs();

// The smallest box holding both.
Box joined(const Box& a, const Box& b);

// The drawn line's box of a wall.
Box line_box(const models::Wall& w);

// Whether the record may take part in the repair (else it is only copied).
bool repairable(const models::Wall& w);

// A deep copy of a record, its openings copied too.
std::shared_ptr<models::Wall> deep_copy(const models::Wall& w);

// Deep copies of the records of `walls`, in order, made in one block: one
// allocation for all, freed when the last of them goes.
std::vector<std::shared_ptr<models::Wall>> deep_copies(const PrepList& walls);

// How the memo runs of this thread went: answered from the memo as it was,
// by a partial run, or by the full repair. For tests and benchmarks.
struct MemoCounts {
  std::size_t same = 0, partial = 0, full = 0;
};
MemoCounts& memo_counts();

}  // namespace orvu::rooms::detail
