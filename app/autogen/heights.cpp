/*
 * Answers questions of height for placement: _meta_of caches each model's category and catalogue
 * height behind a mutex, and the other functions combine these with an item's base height.
 */
#include "autogen/heights.h"

#include "autogen/groups.h"
#include "autogen/placement_services.h"
#include "data/furniture.h"
#include "data/model_library.h"

#include <QMutex>
#include <QMutexLocker>

#include <unordered_map>

namespace orvu::autogen {

namespace D = orvu::data;

std::pair<std::string, double> _meta_of(const std::string& key) {
  // A model added or replaced changes its category and height: the cache
  // forgets everything when the registry moves.
  static QMutex mu;
  static std::unordered_map<std::string, std::pair<std::string, double>> cache;
  static std::uint64_t seen = 0;
  const std::uint64_t now = D::model_registry_changes();
  {
    QMutexLocker lock(&mu);
    if (now != seen) {
      cache.clear();
      seen = now;
    }
    if (const auto it = cache.find(key); it != cache.end()) return it->second;
  }
  std::pair<std::string, double> meta;
  try {
    const D::RecordPtr rec = D::furniture(key);
    const double h = D::default_dims(key)[2];
    meta = {text_of(get(*rec, "cat")), h};
  } catch (const std::exception&) {
    // A key whose lookup throws gets no category and height 0, so _zspan gives it a span without
    // thickness.
    meta = {std::string(), 0.0};
  }
  QMutexLocker lock(&mu);
  // The lock was released during the lookup, so the entry is stored only if seen still matches the
  // registry count this call started from.
  if (now == seen) cache[key] = meta;
  return meta;
}

bool _pass_light(const std::string& key) {
  const auto [cat, h] = _meta_of(key);
  return h < PASS_H || in_keys(PASS_LIGHT_CAT, cat);
}

std::pair<double, double> _zspan(const Rect& r) {
  const double z0 = r.z ? *r.z : 0.0;
  return {z0, z0 + std::max(0.0, _meta_of(r.key).second)};
}

bool _v_sep(const Rect& a, const Rect& b) {
  const auto [a0, a1] = _zspan(a);
  const auto [b0, b1] = _zspan(b);
  // An overlap of up to 1 still counts as separate: a base at 1400 clears a top at 1400.5, since
  // 1400 >= 1399.5.
  return a0 >= b1 - 1.0 || b0 >= a1 - 1.0;
}

bool _walk_under(const Rect& r) { return is_wallcab_kit(r.key) || _zspan(r).first >= WALK_UNDER_Z; }

}  // namespace orvu::autogen
