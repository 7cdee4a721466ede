/*
 * Ties colours to material keys and chooses the main and accent keys of a catalogue record. pair
 * looks for a row by kind, then by category, then takes a fixed pair, and lets the record's own
 * texts replace either half. Shading a MatColor keeps its key, and mat_of reads the key back
 * later. None of this checks that a key exists in the material table.
 */
#include "furmat/matcolor.h"

#include <array>
#include <string_view>

namespace orvu::furmat {

namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// The size is written out and must equal the number of rows: missing rows would become entries
// with empty keys, and an empty kind would then match one of them and never reach the category
// table.
constexpr std::array<std::pair<std::string_view, Pair>, 40> KIND_MAT{{
    {"bed", {"fabric", "wood"}},        {"sofa", {"fabric", "wood"}},
    {"sofa_l", {"fabric", "wood"}},     {"chair", {"fabric", "wood"}},
    {"stool", {"wood", "metal"}},       {"table", {"wood", "metal"}},
    {"desk", {"wood", "metal"}},        {"vanity", {"wood", "metal"}},
    {"cabinet", {"veneer", "metal"}},   {"wardrobe", {"veneer", "metal"}},
    {"shelf", {"wood", "metal"}},       {"tv", {"matte", "metal"}},
    {"piano", {"paint", "metal"}},      {"rug", {"carpet", "fabric"}},
    {"lamp", {"matte", "brass"}},       {"plant", {"plant", "ceramic"}},
    {"fridge", {"steel", "steel"}},     {"stove", {"steel", "metal"}},
    {"sink", {"steel", "metal"}},       {"washer", {"paint", "steel"}},
    {"toilet", {"ceramic", "metal"}},   {"basin", {"ceramic", "metal"}},
    {"bathtub", {"ceramic", "metal"}},  {"shower", {"glass", "metal"}},
    {"stair", {"oak", "metal"}},        {"stair_l", {"oak", "metal"}},
    {"stair_u", {"oak", "metal"}},      {"stair_spiral", {"oak", "metal"}},
    {"stair_curve", {"oak", "metal"}},  {"steps", {"oak", "metal"}},
    {"pillar", {"matte", "stone"}},     {"pillar_round", {"matte", "stone"}},
    {"pillar_oct", {"stone", "stone"}}, {"pillar_deco", {"stone", "brass"}},
    {"beam", {"matte", "matte"}},       {"smoke_duct", {"matte", "matte"}},
    {"pipe_cover", {"paint", "matte"}}, {"bay_seat", {"stone", "wood"}},
    {"niche", {"matte", "wood"}},       {"floor_hole", {"matte", "matte"}},
}};

constexpr std::array<std::pair<std::string_view, Pair>, 8> CAT_MAT{{
    {"客厅", {"fabric", "wood"}},
    {"餐厅", {"wood", "metal"}},
    {"卧室", {"fabric", "wood"}},
    {"厨房", {"veneer", "steel"}},
    {"卫浴", {"ceramic", "metal"}},
    {"书房", {"wood", "metal"}},
    {"玄关", {"veneer", "metal"}},
    {"阳台", {"metal", "matte"}},
}};

// Linear search; the result points into the constant table, or is null when no row matches.
template <std::size_t N>
const Pair* find_row(const std::array<std::pair<std::string_view, Pair>, N>& t, std::string_view k) {
  for (const auto& [key, p] : t)
    if (key == k) return &p;
  return nullptr;
}

// A non-empty text value of `key`, or empty.
std::string text_of(const Value& fi, const char* key) {
  if (!fi.is_object() || !fi.contains(key)) return {};
  const Value& v = fi.at(key);
  // Without this test a null would be dumped as the text "null" and taken for a material key.
  if (v.is_null()) return {};
  if (v.is_string()) return v.get<std::string>();
  return v.dump();
}

}  // namespace

MatColor MatColor::darker(int f) const {
  return {QColor::fromRgb(red(), green(), blue(), alpha()).darker(f), mat};
}

MatColor MatColor::lighter(int f) const {
  return {QColor::fromRgb(red(), green(), blue(), alpha()).lighter(f), mat};
}

MatColor mc(const QColor& color, std::string mat) { return {color, std::move(mat)}; }

std::string mat_of(const MatColor& col, const std::string& fallback) {
  return col.mat.empty() ? fallback : col.mat;
}

// Chosen by the declared type: a MatColor passed through a QColor reference lands here and its key
// is ignored.
std::string mat_of(const QColor&, const std::string& fallback) { return fallback; }

std::pair<std::string, std::string> pair(const Value& fi) {
  // A record with no kind counts as a cabinet and gets ("veneer", "metal") without a look at its
  // category. A kind that is not text becomes empty, matches no row and so goes on to the
  // category.
  std::string kind = "cabinet";
  if (fi.is_object() && fi.contains("kind"))
    kind = fi.at("kind").is_string() ? fi.at("kind").get<std::string>() : "";
  const Pair* row = find_row(KIND_MAT, kind);
  if (!row) row = find_row(CAT_MAT, text_of(fi, "cat"));
  const Pair dflt{DEFAULT, "metal"};
  if (!row) row = &dflt;
  // Each half is overridden on its own: kind "bed" with mat2 "brass" gives ("fabric", "brass").
  std::string main = text_of(fi, "mat"), acc = text_of(fi, "mat2");
  if (main.empty()) main = std::string(row->first);
  if (acc.empty()) acc = std::string(row->second);
  return {main, acc};
}

}  // namespace orvu::furmat
