/*
 * Sets up the plan editor widget and finds the records other operations refer to by uid. The
 * constructor prepares two single-shot timers: one emits `changed`, the other rebuilds the
 * topology and logs a failure instead of letting it escape. Lookups search the current storey on
 * each call, so a uid still resolves after its object was replaced, and give null when the record
 * is gone.
 */
#include "canvas/canvas.h"

#include "base/num.h"
#include "models/project.h"

#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace orvu::canvas {

namespace M = orvu::models;
namespace G = orvu::geom;

std::optional<PixCache> Canvas::_PLAN_CACHE;
std::optional<PixCache> Canvas::_GRID_CACHE;

namespace {
// The text of a value in a signature: texts as they are, numbers in their
// shortest form, containers as JSON text.
std::string value_text(const Value& v) {
  if (v.is_string()) return v.get<std::string>();
  if (v.is_boolean()) return v.get<bool>() ? "True" : "False";
  if (v.is_null()) return "None";
  if (v.is_number_float()) return num::repr(v.get<double>());
  return v.dump();
}
}  // namespace

// Anything but a non-empty object gives an empty signature, so null and {} compare equal.
KvSig _kv(const Value& d) {
  KvSig out;
  if (!d.is_object() || d.empty()) return out;
  out.reserve(d.size());
  for (auto it = d.begin(); it != d.end(); ++it) out.emplace_back(it.key(), value_text(it.value()));
  // Byte order of UTF-8 is code point order.
  std::sort(out.begin(), out.end());
  return out;
}

G::Point _unit_normal(const G::Point& a, const G::Point& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double L = std::hypot(dx, dy);
  // Written as a negated comparison so that a NaN length also takes the fallback.
  if (!(L >= 1e-9)) return {0.0, 1.0};
  return {-dy / L, dx / L};
}

Canvas::Canvas(M::Project& project_) : QWidget(nullptr), project(project_) {
  _bg_evt = new QTimer(this);
  _bg_evt->setSingleShot(true);
  _bg_evt->setInterval(350);
  connect(_bg_evt, &QTimer::timeout, this, [this] { Q_EMIT changed(); });

  _regen_timer = new QTimer(this);
  _regen_timer->setSingleShot(true);
  _regen_timer->setInterval(60);
  connect(_regen_timer, &QTimer::timeout, this, [this] {
    // No exception may cross the event loop: report and keep the plan as it is.
    try {
      _regen_topology();
    } catch (const std::exception& e) {
      qWarning("[canvas] 拖动后的重建失败：%s", e.what());
    }
  });

  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setMinimumSize(300, 220);

  fix_furn_out_of_walls();
}

// The timers are children of the widget, so Qt deletes them with it.
Canvas::~Canvas() = default;

double Canvas::_now() const {
  if (clock) return clock();
  using namespace std::chrono;
  // Counts from an arbitrary start, so only differences between two readings mean anything.
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// The returned pointer keeps the wall alive but not current: after an undo it may refer to a
// replaced object, so keep the uid and look it up again.
std::shared_ptr<M::Wall> Canvas::_wall_by_uid(const std::string& uid) const {
  for (const auto& w : project.floor().walls)
    if (w && w->uid == uid) return w;
  return nullptr;
}

std::shared_ptr<M::FurnitureItem> Canvas::_furn_by_uid(const std::string& uid) const {
  for (const auto& f : project.floor().furnitures)
    if (f && f->uid == uid) return f;
  return nullptr;
}

// Searches inside the named wall alone, so an opening that now sits in another wall is not found.
std::shared_ptr<M::Opening> Canvas::_opening_by_uid(const std::string& wall_uid, const std::string& op_uid) const {
  auto w = _wall_by_uid(wall_uid);
  if (!w) return nullptr;
  for (const auto& o : w->openings)
    if (o && o->uid == op_uid) return o;
  return nullptr;
}

int Canvas::_sync_attached() { return project.sync_attached(); }

}  // namespace orvu::canvas
