/*
 * Compares the carriers of a spanning item's ends and reads loosely typed attachment records.
 * sig_value writes a signature into a record and sig_equal later holds the stored list against a
 * newly computed one. num_or and attrs_of put a default in place of an unusable value instead of
 * failing.
 */
#include "models/struct_support.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/furniture.h"

#include <cmath>

namespace orvu::models {

namespace G = orvu::geom;
namespace D = orvu::data;

std::string Support::uid() const {
  if (kind == 'p') return item ? item->uid : std::string();
  return wall ? wall->uid : std::string();
}

bool Support::same(const Support& o) const {
  // Two invalid supports are not the same either, so a match means a real shared record.
  if (!valid() || !o.valid() || kind != o.kind) return false;
  return kind == 'p' ? item == o.item : wall == o.wall;
}

namespace structs {

Value sig_value(const Sig& s) {
  Value out = Value::array();
  for (double x : s) out.push_back(x);
  return out;
}

bool sig_equal(const Value& stored, const Sig& sig) {
  if (!truthy(stored)) return sig.empty();
  if (!stored.is_array() || stored.size() != sig.size()) return false;
  for (size_t i = 0; i < sig.size(); ++i) {
    const Value& v = stored[i];
    // Exact comparison needs no tolerance because signature numbers are rounded when made.
    if (!v.is_number() || v.get<double>() != sig[i]) return false;
  }
  return true;
}

double num_or(const Value& v, double def) {
  auto f = num::to_float(v);
  if (!f || !std::isfinite(*f)) return def;
  return *f;
}

std::string text_of(const Value& v) { return text_form(v); }

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

const Value& attrs_of(const FurnitureItem& f) {
  // Static, so the returned reference stays valid after the call.
  static const Value kEmpty = Value::object();
  return f.attrs.is_object() ? f.attrs : kEmpty;
}

Value attrs_without(const FurnitureItem& f, std::string_view key) {
  Value at = attrs_of(f);
  at.erase(std::string(key));
  return at;
}

std::array<double, 3> item_dims(const FurnitureItem& f) {
  auto val = [](const std::optional<Num>& n) { return n ? n->to_value() : Value(); };
  return D::dims_of(f.key, val(f.w), val(f.d), val(f.h));
}

G::Point item_dir(const FurnitureItem& f) {
  const double a = G::radians(f.rot.value());
  return {std::cos(a), std::sin(a)};
}

// The floored remainder makes the wrap work for negative differences: 10 - 350 + 180 = -160
// becomes 200, giving 20. A difference of exactly 180 comes out as -180.
double angle_diff(double a, double b) { return num::fmod_floor(a - b + 180.0, 360.0) - 180.0; }

}  // namespace structs

}  // namespace orvu::models
