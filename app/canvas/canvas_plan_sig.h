#pragma once
// What the plan images are keyed by: an ordered hash of the plan's inputs,
// record by record, and the view they are painted for.

#include "base/value.h"
#include "canvas/canvas.h"
#include "base/num.h"
#include "models/num_field.h"

#include <QPixmap>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace orvu::models {
struct Wall;
struct FurnitureItem;
class Project;
}  // namespace orvu::models

namespace orvu::canvas::plan_img {

// An ordered hash of typed entries: equal lists give equal hashes; the type
// tags and lengths keep ("ab", "c") apart from ("a", "bc").
class SigHash {
 public:
  SigHash() = default;
  explicit SigHash(bool exact) : exact_(exact) {}
  void word(std::uint64_t v) {
    h_ ^= mix(v + 0x9E3779B97F4A7C15ULL * ++n_);
    h_ = std::rotl(h_, 29) * 0xBF58476D1CE4E5B9ULL + 0x94D049BB133111EBULL;
  }
  void none() { word(0xA0); }
  void flag(bool b) { word(b ? 0xB1 : 0xB0); }
  void i64(std::int64_t v) {
    word(0xC0);
    word(static_cast<std::uint64_t>(v));
  }
  void f64(double v) {
    if (v == 0.0) v = 0.0;       // -0.0 equals 0.0
    if (std::isnan(v)) v = NAN;  // one pattern for every NaN
    word(0xD0);
    word(std::bit_cast<std::uint64_t>(v));
  }
  void text(std::string_view s) {
    word(0xE0 + s.size());
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::uint64_t w;
      std::memcpy(&w, s.data() + i, 8);
      word(w);
    }
    std::uint64_t tail = 0;
    std::memcpy(&tail, s.data() + i, s.size() - i);
    word(tail);
  }
  // A number as stored: whole numbers exactly, others by value.
  void num(const models::Num& v) {
    if (v.is_int())
      i64(v.int_value());
    else
      f64(v.value());
  }
  void num(const std::optional<models::Num>& v) {
    if (v)
      num(*v);
    else
      none();
  }
  // Rounded as the image key compares numbers; to the bit in an exact hash.
  void rounded(double v, int n) { f64(exact_ ? v : num::round_to(v, n)); }
  void kv(const Value& d) {
    const KvSig pairs = _kv(d);
    word(0xF0 + pairs.size());
    for (const auto& [a, b] : pairs) {
      text(a);
      text(b);
    }
  }
  std::uint64_t value() const { return mix(h_ ^ n_); }

 private:
  static std::uint64_t mix(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
  }
  std::uint64_t h_ = 0x6A09E667F3BCC908ULL;
  std::uint64_t n_ = 0;
  bool exact_ = false;
};

void sig_underlay(SigHash& h, const Value& bg);
void sig_wall(SigHash& h, const models::Wall& w);
void sig_item(SigHash& h, const models::FurnitureItem& f);
void sig_storey(SigHash& h, models::Project& project);
void sig_free_part(SigHash& h, const models::FreePart& fp);
void sig_text(SigHash& h, const models::TextNote& t);
void sig_dim(SigHash& h, const models::DimNote& d);
// The plan's settings the image shows: style, labels, opacity, furniture
// shown, slab layout, wall decor, the storey's place, roof and underlay.
void sig_head(SigHash& h, const Canvas& c, bool roof = true);

// The common head of both image keys: the view rounded as the cache compares
// it, and the widget's size.
std::string view_key(const Canvas& c);
// A transparent widget-sized image at `ratio` device pixels per logical pixel.
QPixmap widget_pixmap(const Canvas& c, double ratio);
// The same from the image a cache entry holds when nothing else holds it and
// it fits (its memory taken again, cleared); the entry is emptied.
QPixmap widget_pixmap(const Canvas& c, double ratio, std::optional<PixCache>& from);

}  // namespace orvu::canvas::plan_img
