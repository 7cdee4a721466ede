#pragma once
// Bounded stepping for the painter's repeating marks (pattern rows, seams,
// grid lines, posts). A project file can hold a room at a huge but finite
// coordinate, where adding a step of some millimetres no longer changes a
// double: a plain "add the step while below the end" loop would never end.

#include <cmath>
#include <cstdint>
#include <type_traits>

namespace orvu::render {

// Most marks one stepping loop visits: far above any real plan (20,000 rows
// of a 24 mm loop pile is 480 m), so ordinary pictures never reach it.
inline constexpr std::int64_t STEP_MARKS_MAX = 20000;

// Whether adding `step` still changes every coordinate between `first` and
// `last`; false for a step that is not positive or a bound that is not finite.
inline bool step_advances(double first, double last, double step) {
  if (!(step > 0.0) || !std::isfinite(first) || !std::isfinite(last)) return false;
  const double far = std::fmax(std::fabs(first), std::fabs(last));
  return far + step != far;
}

// Calls visit(v) for v = first, first + step, first + step + step, ... (each
// value the previous one plus `step`, exactly as a plain loop makes them)
// while v < last, or v <= last when `through`, and at most `cap` times. A
// pattern whose step is lost in the rounding of its coordinates is skipped
// whole, so its marks never pile up on one place. `visit` may return false to
// stop early. Returns the number of values visited.
template <class F>
std::int64_t step_marks(double first, double last, double step, bool through, std::int64_t cap, F&& visit) {
  if (!step_advances(first, last, step)) return 0;
  std::int64_t n = 0;
  for (double v = first; n < cap && (through ? v <= last : v < last); v += step) {
    ++n;
    if constexpr (std::is_same_v<std::invoke_result_t<F&, double>, bool>) {
      if (!visit(v)) break;
    } else {
      visit(v);
    }
  }
  return n;
}

// "for (v = first; v < last; v += step)", bounded.
template <class F>
std::int64_t step_along(double first, double last, double step, F&& visit) {
  return step_marks(first, last, step, false, STEP_MARKS_MAX, visit);
}

// "for (v = first; v <= last; v += step)", bounded.
template <class F>
std::int64_t step_through(double first, double last, double step, F&& visit) {
  return step_marks(first, last, step, true, STEP_MARKS_MAX, visit);
}

}  // namespace orvu::render
