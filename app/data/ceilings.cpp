/*
 * Holds the built-in ceiling styles as one table of records and offers lookups by key and by
 * category. The table is built on first use and then stays unchanged, so the functions can hand
 * out references to its rows. Lookups that need a record go through ceiling(), which falls back to
 * the plain "ceil_none" row for an unknown key.
 */
#include "data/ceilings.h"

#include "data/table_build.h"

namespace orvu::data {

namespace {

using Dims = std::initializer_list<std::pair<std::string, Value>>;

// The dims are written after the four common fields, so a dim named like one of them would
// overwrite it.
Value ceil(const char* name, const char* cat, const char* kind, int drop, Dims dims, const char* color,
           const char* accent) {
  Value r = build::row({{"name", name}, {"cat", cat}, {"kind", kind}, {"drop", drop}});
  for (const auto& [k, v] : dims) r[k] = v;
  r["color"] = color;
  r["accent"] = accent;
  return r;
}

// Which dims a row carries depends on its kind: "perimeter" has only a band, "stepped" a band and
// a step, "grid" a cell and a bar, "flat" none. Code reading a dim has to look at the kind first.
Value make_ceilings() {
  Value c = Value::object();
  c["ceil_none"] = ceil("原顶（不吊顶）", "无吊顶", "none", 0, {}, "#F4F2ED", "#E7E3DA");
  c["ceil_flat"] = ceil("平顶（满吊）", "平顶", "flat", 120, {}, "#F8F7F4", "#EAE6DE");
  c["ceil_flat2"] =
      ceil("平顶+跌级", "平顶", "stepped", 260, {{"band", 380}, {"step", 140}}, "#F8F7F4", "#EAE6DE");
  c["ceil_peri"] = ceil("回字形吊顶", "回字吊顶", "perimeter", 220, {{"band", 420}}, "#F8F7F4", "#E7E2D8");
  c["ceil_step"] =
      ceil("二级吊顶", "回字吊顶", "stepped", 320, {{"band", 460}, {"step", 140}}, "#F8F7F4", "#E7E2D8");
  c["ceil_double"] =
      ceil("双眼皮吊顶", "回字吊顶", "double", 180, {{"band", 260}, {"step", 70}}, "#F8F7F4", "#E7E2D8");
  c["ceil_trough"] =
      ceil("灯槽吊顶", "回字吊顶", "trough", 300, {{"band", 520}, {"step", 110}}, "#F8F7F4", "#FFE7B8");
  c["ceil_float"] =
      ceil("悬浮吊顶", "造型吊顶", "float", 180, {{"band", 300}, {"gap", 140}}, "#F8F7F4", "#FFE7B8");
  c["ceil_round"] =
      ceil("圆形吊顶", "造型吊顶", "round", 200, {{"band", 700}, {"step", 90}}, "#F8F7F4", "#E7E2D8");
  c["ceil_round2"] =
      ceil("圆形灯槽吊顶", "造型吊顶", "round", 260, {{"band", 900}, {"step", 150}}, "#F8F7F4", "#FFE7B8");
  c["ceil_grid"] =
      ceil("井字格栅", "格栅吊顶", "grid", 180, {{"cell", 900}, {"bar", 80}}, "#C9A97A", "#A98A5C");
  c["ceil_slat"] =
      ceil("条形格栅", "格栅吊顶", "slat", 150, {{"cell", 250}, {"bar", 60}}, "#D3B489", "#B08F62");
  c["ceil_slat_d"] =
      ceil("深色木格栅", "格栅吊顶", "slat", 200, {{"cell", 180}, {"bar", 90}}, "#8A6440", "#6A4A2C");
  c["ceil_coffer"] = ceil("平闇（木格天花）", "宋式天花", "coffer", 130,
                          {{"cell", 460}, {"bar", 48}, {"frame", 150}}, "#EDE6D6", "#8A6440");
  c["ceil_exposed"] = ceil("彻上明造（露明梁架）", "宋式天花", "exposed", 260,
                           {{"cell", 1500}, {"bar", 150}, {"raft", 330}, {"rbar", 85}}, "#8A6440", "#B8935F");
  return c;
}

}  // namespace

// Kept by hand beside the table; a row with a new kind needs its entry here too, since nothing in
// these functions compares the two.
const Texts& CEIL_KINDS() {
  static const Texts t = {"none",  "flat",  "perimeter", "stepped", "double", "trough",
                          "float", "round", "grid",      "slat",    "coffer", "exposed"};
  return t;
}

const Texts& CEIL_CATS() {
  static const Texts t = {"无吊顶", "平顶", "回字吊顶", "造型吊顶", "格栅吊顶", "宋式天花"};
  return t;
}

const Value& CEILINGS() {
  static const Value t = make_ceilings();
  return t;
}

// Taken from the table's own keys, so a new row appears here and in ceilings_by_cat without a
// second edit.
const Texts& CEIL_ORDER() {
  static const Texts t = build::keys_of(CEILINGS());
  return t;
}

const Value& ceiling(std::string_view key) {
  auto it = CEILINGS().find(std::string(key));
  // The "ceil_none" row must stay in the table: operator[] on a const JSON object does not insert
  // a missing key, and its behaviour is then undefined.
  return (it != CEILINGS().end() && truthy(*it)) ? *it : CEILINGS()["ceil_none"];
}

// Tells an unknown key from a real "ceil_none", which ceiling() cannot do.
bool is_ceiling(std::string_view key) { return CEILINGS().contains(std::string(key)); }

Listing ceilings_by_cat(std::string_view cat) {
  Listing out;
  for (const auto& k : CEIL_ORDER()) {
    const Value& r = CEILINGS()[k];
    if (text_is(get(r, "cat"), cat)) out.emplace_back(k, borrow(r));
  }
  return out;
}

std::string ceil_name(std::string_view key) { return get(ceiling(key), "name").get<std::string>(); }

}  // namespace orvu::data
