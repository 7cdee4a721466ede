/*
 * Settles how long the bays of a fence wall are, splits a length into them, and puts a fence style
 * on or takes it off the walls around a room. The bay length comes from the wall or its style and
 * goes to the splitter, which answers with touching start and end pairs, or with none for unusable
 * input. The ring functions find their walls through the comma-separated uids in the room's key
 * and edit the project's shared wall objects in place. Walls that already match are passed over,
 * so a returned count is of real changes.
 */
#include "wallfence/wallfence.h"

#include "base/num.h"
#include "data/fences.h"
#include "data/tables_structure.h"
#include "models/project.h"
#include "models/records.h"
#include "models/room.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::wallfence {

namespace {

double clamp_seg(double v) { return num::py_max(num::py_min(v, D::FENCE_SEG_MAX), D::FENCE_SEG_MIN); }

// An in-range value comes back as the Num it came in as, not rebuilt from a double.
M::Num clamp_seg(M::Num v) {
  if (v.value() > D::FENCE_SEG_MAX) return D::FENCE_SEG_MAX;
  if (v.value() < D::FENCE_SEG_MIN) return D::FENCE_SEG_MIN;
  return v;
}

}  // namespace

double seg_len_for(const M::Wall& wall, const std::optional<std::string>& key) {
  // A non-finite own length from a file counts as none.
  const double v = wall.fence_seg.value();
  if (std::isfinite(v) && v > 0) return clamp_seg(v);
  return D::fence_seg_len(key ? *key : wall.fence);
}

std::vector<Bay> split_bays(double L, std::optional<double> m_in) {
  std::vector<Bay> bays;
  // A length or bay length that is no finite number (a hand-edited file) gives no bays.
  if (!(L > 1.0) || !std::isfinite(L)) return bays;
  double m = m_in.value_or(0.0);
  if (!std::isfinite(m)) return bays;
  if (m == 0.0) m = D::FENCE_SEG_DEFAULT;
  m = clamp_seg(m);
  // The tiny subtraction keeps rounding noise from adding a bay: a quotient of 3.0000000001 gives
  // 3, not 4.
  const double nd = std::max(1.0, std::ceil(L / m - 0.000001));
  // Tested while still a double, since casting a value too large for long long is undefined.
  if (nd > double(SPLIT_BAYS_MAX)) return bays;
  const long long n = static_cast<long long>(nd);
  if (n == 1) {
    bays.emplace_back(0.0, L);
    return bays;
  }
  const double stub = std::max(D::FENCE_SEG_MIN_STUB, m * D::FENCE_STUB_RATIO);
  // For L = 6500 and m = 3000, n is 3 and rest is 500, under the limit of 900, so two bays of 3250
  // come out. For L = 7000 the rest of 1000 stays as a third bay.
  const double rest = L - double(n - 1) * m;
  bays.reserve(std::size_t(n));
  if (rest < stub) {
    // The short last bay is not made: n - 1 equal bays over the whole length.
    const double step = L / double(n - 1);
    for (long long i = 0; i < n - 1; ++i) bays.emplace_back(double(i) * step, double(i + 1) * step);
    // Ends on L itself, as (n - 1) * step may miss it by a rounding error.
    bays.back().second = L;
    return bays;
  }
  for (long long i = 0; i < n - 1; ++i) bays.emplace_back(double(i) * m, double(i + 1) * m);
  bays.emplace_back(double(n - 1) * m, L);
  return bays;
}

std::vector<Bay> wall_bays(const M::Wall& wall) { return split_bays(wall.length(), seg_len_for(wall)); }

std::string default_fence_key() {
  const auto& parts = D::FENCE_PARTS();
  if (std::find(parts.begin(), parts.end(), "fence_brick") != parts.end()) return "fence_brick";
  return parts.empty() ? std::string() : std::string(parts.front());
}

std::vector<std::shared_ptr<M::Wall>> ring_walls(const M::Project& project, const M::Room& room) {
  std::unordered_set<std::string> uids;
  std::size_t from = 0;
  const std::string& key = room.key;
  while (from <= key.size()) {
    // Without a further comma find gives npos, which min turns into the key's end; from then
    // passes the size and the loop stops. Empty pieces, as in "a,,b", are skipped.
    const std::size_t to = std::min(key.find(',', from), key.size());
    if (to > from) uids.insert(key.substr(from, to - from));
    from = to + 1;
  }
  std::vector<std::shared_ptr<M::Wall>> out;
  if (uids.empty()) return out;
  for (const auto& w : project.floor().walls)
    if (w && uids.contains(w->uid)) out.push_back(w);
  return out;
}

std::pair<int, int> has_fence_ring(const M::Project& project, const M::Room& room) {
  const auto walls = ring_walls(project, room);
  // ring_walls leaves out null pointers, so w is used here without a test.
  const auto fenced =
      std::count_if(walls.begin(), walls.end(), [](const auto& w) { return !w->fence.empty(); });
  return {int(fenced), int(walls.size())};
}

int apply_fence_ring(M::Project& project, const M::Room& room, const std::optional<std::string>& key_in,
                     std::optional<M::Num> height, std::optional<M::Num> seg) {
  const std::string key = key_in && !key_in->empty() ? *key_in : default_fence_key();
  if (!D::is_fence(key)) return 0;
  M::Num h = height.value_or(M::Num(DEFAULT_FENCE_RING_H));
  if (!std::isfinite(h.value()) || h.value() <= 0) h = DEFAULT_FENCE_RING_H;
  // A bay length that is no length leaves the walls on the style's own.
  const M::Num given = seg.value_or(M::Num(0));
  const M::Num sg = std::isfinite(given.value()) && given.value() > 0 ? clamp_seg(given) : M::Num(0.0);
  int changed = 0;
  for (const auto& w : ring_walls(project, room)) {
    // Differences under half a millimetre count as none, so applying the same fence twice returns
    // 0 the second time.
    if (w->fence == key && std::fabs(w->height.value() - h.value()) < 0.5 &&
        std::fabs(w->fence_seg.value() - sg.value()) < 0.5)
      continue;
    w->fence = key;
    w->height = h;
    w->fence_seg = sg;
    ++changed;
  }
  return changed;
}

int clear_fence_ring(M::Project& project, const M::Room& room) {
  int changed = 0;
  for (const auto& w : ring_walls(project, room)) {
    if (w->fence.empty()) continue;
    w->fence.clear();
    ++changed;
  }
  return changed;
}

}  // namespace orvu::wallfence
