/*
 * Turns unchecked project values into numbers, colours and text the drawing code can use. Each
 * reader looks up the key in the record and, for numbers and colours, falls back to the catalogue
 * defaults, then to zero or black. The count functions bound how many pieces such numbers can
 * produce.
 */
#include "view3d/open_decor.h"

#include "base/num.h"
#include "data/tables_parts.h"
#include "view3d/scene_consts.h"

#include <cmath>

namespace orvu::view3d {

namespace D = orvu::data;

namespace decor {

namespace {

double finite_or(const Value& v, double fallback) {
  const auto x = num::to_float(v);
  return x && std::isfinite(*x) ? *x : fallback;
}

double default_num(std::string_view key) { return finite_or(get(D::DECOR_DEFAULTS(), key), 0.0); }

}  // namespace

double num(const Value& dec, std::string_view key) { return finite_or(get(dec, key), default_num(key)); }

// The fallback covers falsy values only: a text such as "abc" is truthy but no number, so it takes
// the catalogue default.
double num_or(const Value& dec, std::string_view key, double fallback) {
  const Value& v = get(dec, key);
  if (!truthy(v)) return fallback;
  return finite_or(v, default_num(key));
}

QColor color(const Value& dec, std::string_view key) {
  auto of = [](const Value& v) {
    return v.is_string() ? QColor(QString::fromStdString(v.get_ref<const std::string&>())) : QColor();
  };
  QColor c = of(get(dec, key));
  if (!c.isValid()) c = of(get(D::DECOR_DEFAULTS(), key));
  return c.isValid() ? c : QColor(0, 0, 0);
}

std::string text(const Value& dec, std::string_view key, std::string_view fallback) {
  const Value& v = get(dec, key);
  if (v.is_string() && !v.get_ref<const std::string&>().empty()) return v.get<std::string>();
  return std::string(fallback);
}

bool flag(const Value& dec, std::string_view key) { return truthy(get(dec, key)); }

}  // namespace decor

long long piece_count(double x, long long least) {
  if (!(x >= double(least))) return least;
  // Tested before the cast, because converting a double too large for the integer type is
  // undefined.
  if (x >= double(SCENE_PIECES_MAX)) return SCENE_PIECES_MAX;
  return static_cast<long long>(x);
}

long long chord_count(double len, double seg) { return piece_count(std::ceil(len / seg), 1); }

}  // namespace orvu::view3d
