/*
 * Converts the plan records to and from their dictionary form, compares them by value, and does
 * the number work of Num, which remembers whether a value is whole or fractional. Each to_dict
 * calls dict_form with Digits::file; dict_form passes lengths through `written`, which rounds them
 * unless exact digits are asked for. Many fields are left out while they hold their default, so
 * the fallback in from_dict must agree with the condition in dict_form, or a record changes when
 * it is saved and loaded. Walls carry their openings along in both directions.
 */
#include "models/records.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/openings.h"
#include "models/dict_digits.h"
#include "models/dict_read.h"
#include "models/wall_list.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace orvu::models {

namespace R = orvu::models::dict;

// ---- Num ----

Value Num::to_value() const {
  // Keeps the kind of number: a whole 5 is written as 5, not as 5.0.
  if (int_) return Value(i_);
  return Value(v_);
}

Value Num::rounded(int n) const { return num::round_value(to_value(), n); }

// The number goes through `rounded` for any digits but exact, so a caller that must get the same
// record back has to ask for Digits::exact.
Value written(const Num& v, Digits digits) { return digits == Digits::exact ? v.to_value() : v.rounded(); }

Value written(double v, Digits digits) { return Value(digits == Digits::exact ? v : num::as_stored_mm(v)); }

// Reads a number without changing its kind. Booleans and text are refused with a ValueError.
Num Num::from_value(const Value& v) {
  // Must come before the integer test, which is true for unsigned values as well; a value above
  // the signed 64-bit maximum would turn negative there instead of being refused.
  if (v.is_number_unsigned()) {
    const auto u = v.get<std::uint64_t>();
    if (u > std::uint64_t(std::numeric_limits<std::int64_t>::max())) throw ValueError("整数超出范围");
    return Num(std::int64_t(u));
  }
  if (v.is_number_integer()) return Num(v.get<std::int64_t>());
  if (v.is_number_float()) return Num(v.get<double>());
  throw ValueError("数值类型不对：应为数字");
}

// Two whole numbers give a whole number as long as the result fits in 64 bits; otherwise the sum
// is made in floating point.
Num Num::sum(Num o, bool subtract) const {
  if (int_ && o.int_) {
    constexpr auto lo = std::numeric_limits<std::int64_t>::min(), hi = std::numeric_limits<std::int64_t>::max();
    const std::int64_t a = i_, b = o.i_;
    // The limit is moved by `b` instead of computing the result first, because signed overflow is
    // undefined. Adding 1 to the largest value tests a <= hi - 1, which fails, so the floating
    // point sum is used. The sign of `b` picks the limit that can be crossed, which also keeps the
    // test itself from overflowing.
    const bool fits = subtract ? (b >= 0 ? a >= lo + b : a <= hi + b) : (b >= 0 ? a <= hi - b : a >= lo - b);
    if (fits) return Num(subtract ? a - b : a + b);
  }
  return Num(subtract ? v_ - o.v_ : v_ + o.v_);
}

// Two whole numbers are compared as integers: 9007199254740992 and 9007199254740993 differ here
// but would be equal as doubles.
bool Num::equals(const Num& o) const {
  if (int_ && o.int_) return i_ == o.i_;
  if (!int_ && !o.int_) return v_ == o.v_;
  return num::equal(to_value(), o.to_value());
}

std::ostream& operator<<(std::ostream& os, Num n) {
  return os << (n.is_int() ? std::to_string(n.int_value()) : num::repr(n.value()));
}

// ---- value equality ----

bool value_eq(const Value& a, const Value& b) {
  // Booleans are compared as numbers too, whereas the library's own == calls a boolean and a
  // number unequal.
  auto numeric = [](const Value& v) { return v.is_number() || v.is_boolean(); };
  if (numeric(a) && numeric(b)) return num::equal(a, b);
  if (a.is_object() && b.is_object()) {
    // With equal sizes, finding each key of `a` in `b` proves the key sets are the same, so `b`
    // needs no pass of its own.
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it) {
      auto jt = b.find(it.key());
      if (jt == b.end() || !value_eq(*it, *jt)) return false;
    }
    return true;
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!value_eq(a[i], b[i])) return false;
    return true;
  }
  // Reached by text, nulls and pairs of different types; null and an empty object are therefore
  // unequal.
  return a == b;
}

// ---- Opening ----

static constexpr std::string_view kOpening = "门窗洞口";

Value Opening::to_dict() const { return dict_form(*this, Digits::file); }

// Ten keys are always written, "part" and "decor" only when they are not empty, which makes the 12
// places reserved. A new field needs its place here, in from_dict and in operator==.
Value dict_form(const Opening& o, Digits digits) {
  Value d = object_with_room(12);
  add_new(d, "kind", o.kind);
  add_new(d, "s", written(o.s, digits));
  add_new(d, "width", written(o.width, digits));
  add_new(d, "uid", o.uid);
  add_new(d, "hinge", o.hinge);
  add_new(d, "variant", o.variant);
  add_new(d, "height", written(o.height, digits));
  add_new(d, "bottom", written(o.bottom, digits));
  add_new(d, "outswing", o.outswing);
  add_new(d, "swing_deg", written(o.swing_deg, digits));
  if (!o.part.empty()) add_new(d, "part", o.part);
  if (!o.decor.empty()) add_new(d, "decor", o.decor);
  return d;
}

// Only the kind, position and width are required. The other defaults repeat the initialisers in
// the struct, so a short entry gives the same values as a fresh Opening; change both together.
Opening Opening::from_dict(const Value& d) {
  R::need_object(d, kOpening);
  Opening o;
  o.kind = R::req_text(d, kOpening, "kind");
  o.s = R::req_num(d, kOpening, "s");
  o.width = R::req_num(d, kOpening, "width");
  o.uid = R::text_or(d, kOpening, "uid");
  o.hinge = static_cast<int>(R::plan_value(double(R::int_or(d, kOpening, "hinge", 1)), kOpening, "hinge"));
  o.variant = R::text_or(d, kOpening, "variant");
  o.part = R::text_or(d, kOpening, "part");
  o.height = R::num_or(d, kOpening, "height", 2100.0);
  o.bottom = R::float_falsy(d, kOpening, "bottom", 0.0);
  o.outswing = R::flag_or(d, "outswing", false);
  o.swing_deg = R::num_or(d, kOpening, "swing_deg", 90.0);
  o.decor = R::object_copy(d, kOpening, "decor", true);
  return o;
}

bool operator==(const Opening& a, const Opening& b) {
  return a.kind == b.kind && a.s == b.s && a.width == b.width && a.uid == b.uid && a.hinge == b.hinge &&
         a.variant == b.variant && a.part == b.part && a.height == b.height && a.bottom == b.bottom &&
         a.outswing == b.outswing && a.swing_deg == b.swing_deg && value_eq(a.decor, b.decor);
}

// ---- Wall ----

static constexpr std::string_view kWall = "墙体";

// Copying a Wall copies only the pointers to its openings, so an edit to an opening of the copy
// would show in the original. Here each opening is cloned; null entries stay null.
Wall detached(const Wall& w) {
  Wall c = w;
  for (auto& o : c.openings)
    if (o) o = std::make_shared<Opening>(*o);
  return c;
}

// The sign of the sagitta gives only the side of the bulge. Exactly 0.5 still counts as straight.
bool Wall::is_arc() const { return std::fabs(arc.value()) > 0.5; }

// An `h2` of 0 means no slope, and one within 1 mm of the height counts as level: at height 2800,
// 2801 is level and 2802 is a ramp.
bool Wall::is_ramp() const {
  double e = h2.value();
  return e > 0.0 && std::fabs(e - height.value()) > 1.0;
}

Value Wall::to_dict() const { return dict_form(*this, Digits::file); }

// Nine keys are always written and seven depend on their value, hence room for 16.
Value dict_form(const Wall& w, Digits digits) {
  Value d = object_with_room(16);
  add_new(d, "x1", written(w.x1, digits));
  add_new(d, "y1", written(w.y1, digits));
  add_new(d, "x2", written(w.x2, digits));
  add_new(d, "y2", written(w.y2, digits));
  add_new(d, "uid", w.uid);
  add_new(d, "thick", written(w.thick, digits));
  Value ops = Value::array();
  for (const auto& o : w.openings) ops.push_back(dict_form(*o, digits));
  add_new(d, "openings", std::move(ops));
  add_new(d, "height", written(w.height, digits));
  add_new(d, "mat", w.mat);
  // A level top is saved without "h2" and read back as 0, which again means the height at p1. The
  // arc below follows the same pattern: a wall that counts as straight is saved without one.
  if (w.is_ramp()) add_new(d, "h2", written(w.h2, digits));
  if (w.is_arc()) add_new(d, "arc", written(w.arc, digits));
  if (!w.decor.empty()) add_new(d, "decor", w.decor);
  if (!w.fence.empty()) add_new(d, "fence", w.fence);
  // Passing the plain double picks the other overload of `written`, so this number is written as
  // fractional even when it was set as a whole one.
  if (w.fence_seg.value() != 0.0) add_new(d, "fence_seg", written(w.fence_seg.value(), digits));
  if (!w.absorbed.empty()) add_new(d, "absorbed", w.absorbed);
  if (!w.split_from.empty()) add_new(d, "split_from", w.split_from);
  return d;
}

// The four end coordinates are required. Nothing is caught here, so one unreadable opening stops
// the reading of the whole wall.
Wall Wall::from_dict(const Value& d) {
  R::need_object(d, kWall);
  Wall w;
  w.x1 = R::req_num(d, kWall, "x1");
  w.y1 = R::req_num(d, kWall, "y1");
  w.x2 = R::req_num(d, kWall, "x2");
  w.y2 = R::req_num(d, kWall, "y2");
  w.uid = R::text_or(d, kWall, "uid");
  // A wall of no or negative thickness has no body: rooms and faces would turn inside out.
  w.thick = R::positive_num_or(d, kWall, "thick", DEFAULT_WALL_THICK);
  for (const Value& o : R::list_or_empty(d, kWall, "openings"))
    w.openings.push_back(std::make_shared<Opening>(Opening::from_dict(o)));
  w.arc = R::num_or(d, kWall, "arc", 0.0);
  w.height = R::num_or(d, kWall, "height", DEFAULT_WALL_H);
  w.h2 = R::num_or(d, kWall, "h2", 0.0);
  w.mat = R::text_or(d, kWall, "mat");
  w.decor = R::object_copy(d, kWall, "decor", true);
  w.fence = R::text_or(d, kWall, "fence");
  for (const Value& u : R::list_or_empty(d, kWall, "absorbed")) {
    // Checked before the conversion so that a wrong entry is reported with the record and field
    // name, not as a bare type error of the library.
    if (!u.is_string()) R::fail_type(kWall, "absorbed", "文本列表");
    w.absorbed.push_back(u.get<std::string>());
  }
  w.fence_seg = R::float_falsy(d, kWall, "fence_seg", 0.0);
  w.split_from = R::text_or(d, kWall, "split_from");
  return w;
}

// Order counts: the same openings in a different sequence make the walls unequal.
bool operator==(const Wall& a, const Wall& b) {
  if (a.openings.size() != b.openings.size()) return false;
  for (size_t i = 0; i < a.openings.size(); ++i) {
    const auto& p = a.openings[i];
    const auto& q = b.openings[i];
    // The pointer test settles a shared opening and two nulls at once; after it, a single null
    // means a difference.
    if (p != q && (!p || !q || !(*p == *q))) return false;
  }
  return a.x1 == b.x1 && a.y1 == b.y1 && a.x2 == b.x2 && a.y2 == b.y2 && a.uid == b.uid &&
         a.thick == b.thick && a.arc == b.arc && a.height == b.height && a.h2 == b.h2 && a.mat == b.mat &&
         value_eq(a.decor, b.decor) && a.fence == b.fence && a.absorbed == b.absorbed &&
         a.fence_seg == b.fence_seg && a.split_from == b.split_from;
}

// ---- FurnitureItem ----

static constexpr std::string_view kItem = "物件";

Value FurnitureItem::to_dict() const { return dict_form(*this, Digits::file); }

// Five keys are always written and ten are optional.
Value dict_form(const FurnitureItem& f, Digits digits) {
  Value o = object_with_room(15);
  o["key"] = f.key;
  o["cx"] = written(f.cx, digits);
  o["cy"] = written(f.cy, digits);
  // The rotation is written unrounded whatever the digits; only the lengths go through `written`.
  o["rot"] = f.rot.to_value();
  o["uid"] = f.uid;
  // Tests whether a size is set, not its value: an override of 0 is written, while an absent key
  // leaves the size to the catalogue.
  if (f.w) o["w"] = written(*f.w, digits);
  if (f.d) o["d"] = written(*f.d, digits);
  if (f.h) o["h"] = written(*f.h, digits);
  if (!f.model.empty()) o["model"] = f.model;
  if (!f.mount.empty()) o["mount"] = f.mount;
  if (f.z) o["z"] = written(*f.z, digits);
  if (!f.fit.empty()) o["fit"] = f.fit;
  // Only the off state is stored; from_dict takes a missing "on" as true.
  if (!f.on) o["on"] = false;
  if (!f.attrs.empty()) o["attrs"] = f.attrs;
  if (!f.group.empty()) o["group"] = f.group;
  return o;
}

FurnitureItem FurnitureItem::from_dict(const Value& d) {
  R::need_object(d, kItem);
  FurnitureItem f;
  f.key = R::req_text(d, kItem, "key");
  f.cx = R::req_num(d, kItem, "cx");
  f.cy = R::req_num(d, kItem, "cy");
  f.rot = R::num_or(d, kItem, "rot", 0);
  f.uid = R::text_or(d, kItem, "uid");
  f.w = R::opt_num(d, kItem, "w");
  f.d = R::opt_num(d, kItem, "d");
  f.h = R::opt_num(d, kItem, "h");
  f.model = R::text_or(d, kItem, "model");
  f.mount = R::text_or(d, kItem, "mount");
  f.z = R::opt_num(d, kItem, "z");
  f.on = R::flag_or(d, "on", true);
  f.attrs = R::object_copy(d, kItem, "attrs", false);
  // Attributes are free-form and have no reader of their own, so their numbers are checked here,
  // each under its own key for the error message.
  for (auto it = f.attrs.begin(); it != f.attrs.end(); ++it) R::check_plan_numbers(*it, kItem, it.key());
  f.group = R::text_or(d, kItem, "group");
  const Value& fit = get(d, "fit");
  // An empty or otherwise falsy "fit", such as false or 0, leaves the field empty without being
  // read as text.
  if (truthy(fit)) f.fit = R::text_or(d, kItem, "fit");
  return f;
}

// An absent size equals only another absent one, even if the override happens to match the
// catalogue.
bool operator==(const FurnitureItem& a, const FurnitureItem& b) {
  return a.key == b.key && a.cx == b.cx && a.cy == b.cy && a.rot == b.rot && a.uid == b.uid && a.w == b.w &&
         a.d == b.d && a.h == b.h && a.model == b.model && a.mount == b.mount && a.z == b.z && a.on == b.on &&
         value_eq(a.attrs, b.attrs) && a.group == b.group && a.fit == b.fit;
}

// ---- FreePart ----

static constexpr std::string_view kFreePart = "自由门窗";

Value FreePart::to_dict() const { return dict_form(*this, Digits::file); }

Value dict_form(const FreePart& p, Digits digits) {
  Value o = object_with_room(6);
  o["part"] = p.part;
  o["cx"] = written(p.cx, digits);
  o["cy"] = written(p.cy, digits);
  o["rot"] = p.rot.to_value();
  o["uid"] = p.uid;
  if (p.w) o["w"] = written(*p.w, digits);
  return o;
}

// A missing "w" stays absent instead of becoming a number, so `width` goes on following the
// catalogue.
FreePart FreePart::from_dict(const Value& d) {
  R::need_object(d, kFreePart);
  FreePart p;
  p.part = R::req_text(d, kFreePart, "part");
  p.cx = R::req_num(d, kFreePart, "cx");
  p.cy = R::req_num(d, kFreePart, "cy");
  p.rot = R::num_or(d, kFreePart, "rot", 0);
  p.w = R::opt_num(d, kFreePart, "w");
  p.uid = R::text_or(d, kFreePart, "uid");
  return p;
}

// A `w` that is set is returned even when it is 0; in the catalogue a 0 counts as missing and
// gives 900, as does a width that cannot be read.
double FreePart::width() const {
  if (w) return w->value();
  const Value& rec = data::buildpart(part);
  const Value& pw = get(rec, "w");
  if (!truthy(pw)) return 900.0;
  return num::float_or(pw, 900.0);
}

// ---- TextNote ----

static constexpr std::string_view kText = "文字标注";

Value TextNote::to_dict() const { return dict_form(*this, Digits::file); }

// The four style flags are written only when true, and from_dict reads a missing one as false.
Value dict_form(const TextNote& t, Digits digits) {
  Value o = object_with_room(12);
  o["text"] = t.text;
  o["cx"] = written(t.cx, digits);
  o["cy"] = written(t.cy, digits);
  o["rot"] = t.rot;
  // A size of 0 is saved as 300, the same default from_dict uses, so the stored text always has a
  // size other than 0.
  o["size"] = written(t.size != 0.0 ? t.size : 300.0, digits);
  o["uid"] = t.uid;
  if (!t.font.empty()) o["font"] = t.font;
  if (!t.color.empty()) o["color"] = t.color;
  if (t.bold) o["bold"] = true;
  if (t.italic) o["italic"] = true;
  if (t.underline) o["underline"] = true;
  if (t.vertical) o["vertical"] = true;
  return o;
}

// Only the position is required.
TextNote TextNote::from_dict(const Value& d) {
  R::need_object(d, kText);
  TextNote t;
  t.text = R::text_form(get(d, "text"));
  t.cx = R::req_num(d, kText, "cx");
  t.cy = R::req_num(d, kText, "cy");
  t.rot = static_cast<int>(R::plan_value(double(R::int_falsy(d, kText, "rot", 0)), kText, "rot"));
  t.size = R::float_falsy(d, kText, "size", 300.0);
  t.font = R::text_form(get(d, "font"));
  t.color = R::text_form(get(d, "color"));
  t.bold = R::flag_or(d, "bold", false);
  t.italic = R::flag_or(d, "italic", false);
  t.underline = R::flag_or(d, "underline", false);
  t.vertical = R::flag_or(d, "vertical", false);
  t.uid = R::text_or(d, kText, "uid");
  return t;
}

// ---- DimNote ----

static constexpr std::string_view kDim = "尺寸标注";

Value DimNote::to_dict() const { return dict_form(*this, Digits::file); }

// All five keys are always written, so nothing here depends on a default in from_dict.
Value dict_form(const DimNote& n, Digits digits) {
  Value o = object_with_room(5);
  o["x1"] = written(n.x1, digits);
  o["y1"] = written(n.y1, digits);
  o["x2"] = written(n.x2, digits);
  o["y2"] = written(n.y2, digits);
  o["uid"] = n.uid;
  return o;
}

// There is no sensible default for an end point, so all four coordinates are required.
DimNote DimNote::from_dict(const Value& d) {
  R::need_object(d, kDim);
  DimNote n;
  n.x1 = R::req_num(d, kDim, "x1");
  n.y1 = R::req_num(d, kDim, "y1");
  n.x2 = R::req_num(d, kDim, "x2");
  n.y2 = R::req_num(d, kDim, "y2");
  n.uid = R::text_or(d, kDim, "uid");
  return n;
}

}  // namespace orvu::models
