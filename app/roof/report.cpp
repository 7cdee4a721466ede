/*
 * Reads a built roof and produces its quantities, code-check hints, summary record and plain-text
 * report, and slopes wall tops to follow the roof. stats() sums over the volumes; check(), plan()
 * and report() each fetch the geometry and take their quantities from it, and report() appends the
 * hints of check(). build() stores new parameters before fetching the geometry, then calls
 * _apply_gable_walls, which keeps each changed wall's old heights in its decor so that they can be
 * restored.
 */
#include "roof/report.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/roofs.h"
#include "models/project.h"
#include "models/room.h"
#include "roof/consts.h"
#include "roof/faces.h"
#include "roof/geometry.h"
#include "roof/outline.h"
#include "roof/params.h"
#include "roof/volumes.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <numbers>
#include <set>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::roof::reports {

namespace {

// printf into a std::string (the status and report templates are C formats).
std::string fmt(const char* f, ...) {
  // The first pass only measures the text and uses up `ap`, so the second needs its own copy. A
  // negative result, meaning a formatting error, gives an empty string. The + 1 lets vsnprintf
  // write its terminator over the string's own.
  va_list ap;
  va_start(ap, f);
  va_list ap2;
  va_copy(ap2, ap);
  const int n = std::vsnprintf(nullptr, 0, f, ap);
  va_end(ap);
  std::string out(n > 0 ? std::size_t(n) : 0, '\0');
  if (n > 0) std::vsnprintf(out.data(), out.size() + 1, f, ap2);
  va_end(ap2);
  return out;
}

double f0(const Value& v) { return num::float_or(v, 0.0); }

const char* c(const std::string& s) { return s.c_str(); }

std::vector<RoofRecordPtr> volumes_of(const RoofRecordPtr& g) {
  // A record without parts is itself the one volume, so callers loop without a special case and
  // the list is never empty.
  if (!g->parts.empty()) return g->parts;
  return {g};
}

double slant_of(const RoofRecord& r) {
  double a = 0.0;
  for (const auto& t : r.tris3) a += _tri_area3(t[0], t[1], t[2]);
  // Triangle areas are in mm² and the result in m²: 25,000,000 becomes 25.
  return a / 1e6;
}

constexpr double DEG = std::numbers::pi / 180.0;

const char* mark_of(const Value& level) {
  const auto l = num::to_int(level);
  // Levels other than 1 and 2, and values that do not convert, get the dot of a plain statement.
  if (l && *l == 2) return "✖";
  if (l && *l == 1) return "⚠";
  return "·";
}

Value hint(int level, std::string text) { return Value::array({level, std::move(text)}); }

double std_of(const char* key) { return f0(get(D::ROOF_STD(), key)); }

}  // namespace

// ---- quantities

std::optional<Value> stats(M::Project& project) { return stats(geometry(project)); }

std::optional<Value> stats(const RoofRecordPtr& g) {
  if (!g || !g->ok) return std::nullopt;
  double slant = 0.0, flat = 0.0, eave = 0.0, ridge = 0.0, valley = 0.0, concrete = 0.0, kg = 0.0;
  long long dormer = 0;
  static const char* const KINDS[] = {"purlin", "rafter", "batten", "truss"};
  struct Sum {
    long long n = 0;
    double len = 0.0, vol = 0.0;
  } sums[4];
  const auto vols = volumes_of(g);
  std::set<std::string> mats;
  for (const auto& part : vols) {
    const Value& p = part->p;
    // A missing or zero thickness takes the default, so concrete is still counted.
    const double t = truthy(get(p, "t")) ? num::float_or(get(p, "t"), D::ROOF_T_DEF) : D::ROOF_T_DEF;
    const double w = f0(get(get(p, "matx"), "weight"));
    const double a = slant_of(*part);
    slant += a;
    flat += _area(part->ring) / 1e6;
    eave += _perim(part->ring) / 1000.0;
    // Area in m² times thickness in mm: 100 m² at 120 mm gives 12 m³. The slanted area is used,
    // not the plan area.
    concrete += a * t / 1000.0;
    kg += a * w;
    dormer += num::int_or(get(p, "dormer"), 0);
    mats.insert(text_form(get(p, "mat_key")));
    for (const auto& [line, is_valley] : part->valleys)
      for (std::size_t i = 0; i + 1 < line.size(); ++i) {
        // Measured in plan, without z: a hip running 3000 by 3000 in plan adds about 4243 whatever
        // its rise.
        const double L = std::hypot(line[i + 1].x - line[i].x, line[i + 1].y - line[i].y);
        (is_valley ? valley : ridge) += L;
      }
    for (int k = 0; k < 4; ++k) {
      const auto it = part->members.find(KINDS[k]);
      if (it == part->members.end()) continue;
      for (const Member& m : it->second) {
        // Unlike the ridge and valley lines, members are measured in space, so their rise adds to
        // the length and the volume.
        const double L = std::hypot(m.b.x - m.a.x, m.b.y - m.a.y, m.b.z - m.a.z);
        sums[k].n += 1;
        sums[k].len += L;
        sums[k].vol += L * m.w * m.h;
      }
    }
  }
  Value r = Value::object();
  r["slant"] = slant;
  r["flat"] = flat;
  r["eave_len"] = eave;
  r["ridge_len"] = ridge / 1000.0;
  r["valley_len"] = valley / 1000.0;
  r["tile"] = slant * (1.0 + LOSS_TILE);
  r["tile_kg"] = kg;
  r["concrete"] = concrete;
  for (int k = 0; k < 4; ++k) {
    const std::string key = KINDS[k];
    // A truss is stored as four members, so 12 of them count as 3 trusses; length and volume still
    // add up all 12.
    r[key + "_n"] = k == 3 ? sums[k].n / 4 : sums[k].n;
    r[key + "_len"] = sums[k].len / 1000.0;
    r[key + "_vol"] = sums[k].vol / 1e9;
  }
  r["dormer"] = dormer;
  r["vol_n"] = static_cast<long long>(vols.size());
  // Volumes of one covering read as that covering, however many there are.
  const std::string name = text_form(get(get(g->p, "matx"), "name"));
  r["mat_name"] = mats.size() <= 1 ? name : fmt("%s 等 %d 种", c(name), int(mats.size()));
  // With no slanted area the average is 0 instead of a division by zero.
  r["kg_avg"] = slant > 1e-9 ? kg / slant : 0.0;
  return r;
}

std::vector<std::string> skipped_kinds(const RoofRecord& g) {
  // The set drops repeats and sorts by bytes, so the list does not depend on the order of the
  // rooms. A missing room or an empty kind goes in under a general word.
  std::set<std::string> kinds;
  for (const auto& r : g.skipped) {
    const std::string k = r ? _room_kind(*r) : std::string();
    kinds.insert(k.empty() ? "房间" : k);
  }
  return {kinds.begin(), kinds.end()};
}

// ---- code checks

Value check(M::Project& project) {
  const RoofRecordPtr g = geometry(project);
  // A failed build yields its reason as the single hint, at the highest level, and none of the
  // checks below run.
  if (!g->ok) return Value::array({hint(2, g->why)});
  Value out = Value::array();
  const Value& p = g->p;
  const double pitch = f0(get(p, "pitch"));
  // Slope as a ratio, the form min_pct is compared in: 30° is about 0.577, shown as 57.7%.
  const double tanp = std::tan(pitch * DEG);
  const Value& mat = get(p, "matx");
  const std::string kind = text_form(get(p, "kind"));
  const double min_pct = f0(get(mat, "min_pct"));
  // The small margin keeps a pitch lying exactly on the minimum from failing through rounding in
  // tan().
  if (tanp + 1e-9 < min_pct)
    out.push_back(hint(2, fmt("坡度 %.1f°（i=%.1f%%）**低于规范下限** %s —— %s", pitch, tanp * 100.0,
                              c(D::roof_pitch_text(Value(std::atan(min_pct) / DEG))),
                              c(text_form(get(mat, "clause"))))));
  if (tanp > std_of("tile_fix_at") && text_form(get(p, "mat_key")) != "waterproof")
    out.push_back(hint(1, fmt("坡度 >50%%（%.0f%%）：瓦应采取**固定加强**措施（GB 50345-2012 4.8.9）", tanp * 100.0)));
  if (tanp > std_of("slip_at")) out.push_back(hint(1, fmt("屋面坡度 >30%%：**施工应采取防滑措施**（GB 50345-2012 5.1.6）")));
  // These two limits are compared in degrees, not as a ratio; a pitch between them draws no snow
  // hint.
  if (pitch > std_of("snow_ignore_at"))
    out.push_back(hint(0, fmt("坡度 %.0f° > 60°：**可不计雪荷载**（GB 50009-2012，μr 随坡度折减到 0）", pitch)));
  else if (pitch <= std_of("snow_full_at"))
    out.push_back(hint(
        1, fmt("坡度 %.0f° ≤ 30°：雪荷载按**基本雪压 S0 全额**计（GB 50009-2012 第7章），务必按当地分区取值", pitch)));
  const Value st = stats(g).value_or(Value::object());
  const double v = f0(get(st, "valley_len"));
  // Valleys totalling half a metre or less are passed over.
  if (v > 0.5)
    out.push_back(hint(1, fmt("屋面有**天沟 %.1f m**（谷线处）：净宽 ≥%.0f、分水线处深 ≥%.0f、沟内纵坡 ≥%.0f%%、"
                              "沟底水落差 ≤%.0f（GB 50345-2012 4.2.11）",
                              v, std_of("gutter_w_min"), std_of("gutter_h_min"), std_of("gutter_slope") * 100.0,
                              std_of("gutter_drop_max"))));
  const double flashing = std_of("flashing_min");
  if (kind == "flat") {
    const double parapet = f0(get(p, "parapet"));
    // Under 10 mm counts as no parapet at all.
    if (parapet < 10.0)
      out.push_back(hint(1, fmt("平屋顶**未设女儿墙**：上人屋面临空必须做防护栏杆（GB 50352-2019：临空 <24m ≥%.0f、"
                                "≥24m ≥%.0f）；不上人也要做泛水收头 ≥%.0f",
                                std_of("rail_h_lo"), std_of("rail_h_hi"), flashing)));
    else
      out.push_back(hint(0, fmt("女儿墙 %.0f：防水层**泛水高度 ≥%.0f**、压顶做滴水（GB 50345-2012）", parapet, flashing)));
  }
  const double eave = f0(get(p, "eave"));
  if (eave > 800.0) out.push_back(hint(1, fmt("挑檐 %.0f 较大：需核对**风荷载（风揭）与挑板配筋**，并做滴水槽", eave)));
  double span = 0.0;
  if (g->fld)
    for (const auto& [a, b] : g->fld->edges) span = std::max(span, std::hypot(b.x - a.x, b.y - a.y));
  const double t = f0(get(p, "t"));
  // Takes the longest field edge as the span and tolerates 15% below span/35: for 4200 mm that is
  // 120 mm, so the hint appears under 102 mm. Without a field the span stays 0 and there is no
  // hint.
  if (span > 1.0 && t < 0.85 * span / 35.0)
    out.push_back(hint(1, fmt("屋面板厚 %.0f < 板跨/35（%.0f）：现浇屋面板常用 h ≈ L/35（GB 50010 口径）", t, span / 35.0)));
  bool any_member = false;
  for (const char* k : {"purlin", "rafter", "batten", "truss"}) any_member = any_member || truthy(get(get(p, k), "on"));
  // One kind switched on, a truss included, is enough for this hint, which then lists purlins,
  // rafters and battens even where their count is 0.
  if (any_member)
    out.push_back(hint(0, fmt("檩条 %d 根（中距 %.0f）/ 椽条 %d 段（中距 %.0f）/ 挂瓦条 %d 段（中距 %.0f）：木构件截面与间距应按 "
                              "**GB 50005-2017、GB 55005-2021** 由跨度与荷载计算复核，此处为民用建筑木屋盖常用默认值",
                              int(num::int_or(get(st, "purlin_n"), 0)), f0(get(get(p, "purlin"), "pitch")),
                              int(num::int_or(get(st, "rafter_n"), 0)), f0(get(get(p, "rafter"), "pitch")),
                              int(num::int_or(get(st, "batten_n"), 0)), f0(get(get(p, "batten"), "pitch")))));
  const int dormers = int(num::int_or(get(p, "dormer"), 0));
  if (dormers > 0)
    out.push_back(hint(0, fmt("老虎窗 %d 个：洞口周边应做防水附加层、泛水高度 ≥%.0f（GB 50345-2012）", dormers, flashing)));
  const auto vols = volumes_of(g);
  if (vols.size() > 1) {
    out.push_back(hint(0, fmt("户型有凹角 ⇒ 自动拆成 **%d 个体量**分别做顶（各沿自身长向起脊、厢房檐口降 %.0f）；两体量相交处是"
                              "**主屋山墙 + 厢房披屋**，交接处按泛水做（防水层泛水高度 ≥%.0f，GB 50345-2012）",
                              int(vols.size()), D::ROOF_VOL_DROP, flashing)));
    // Starts below any real drop so that the largest one decides: the hint appears only when no
    // volume's drop is above zero.
    double drop = -INFINITY;
    for (const auto& part : vols) drop = std::max(drop, f0(get(part->meta, "drop")));
    if (drop <= 0.0)
      out.push_back(hint(1, fmt("各体量檐口标高相同：坡屋面相交处**必须有高差**（主屋高于厢房）才能靠山墙挡水，否则要另做天沟")));
  }
  if (!g->skipped.empty()) {
    double area = 0.0;
    // A single NaN or infinite area would spoil the whole sum, so it counts as 0.
    for (const auto& r : g->skipped) area += std::isfinite(r->area) ? r->area : 0.0;
    std::string names;
    for (const auto& k : skipped_kinds(*g)) names += (names.empty() ? "" : "、") + k;
    out.push_back(hint(0, fmt("%s（%.1f ㎡）**不盖顶**：按房间用途自动开顶（露台/阳台/天井/院子）；面板里可勾「全盖」", c(names),
                              area)));
  }
  if (!g->holes.empty())
    out.push_back(hint(0, fmt("内天井 %d 处**不盖顶**（并集里是「洞」）—— 四周屋面按内天沟排水", int(g->holes.size()))));
  // The member and sample caps only bite on an outline far beyond any house:
  // members laid well short of what the roof takes are said so.
  bool capped = false;
  for (const char* k : {"purlin", "rafter", "batten"}) {
    const double spacing = f0(get(get(p, k), "pitch"));
    // Rows at a given spacing need area divided by spacing in running metres: 1200 m² at 600 mm
    // need about 2000 m. Rafters run up the slope and so use the slanted area.
    const double want = (std::string(k) == "rafter" ? f0(get(st, "slant")) : f0(get(st, "flat"))) / (spacing / 1000.0);
    const double laid = f0(get(st, std::string(k) + "_len"));
    capped = capped || (spacing > 0.0 && laid < 0.8 * want && f0(get(st, "flat")) > 1000.0);
  }
  if (capped)
    out.push_back(hint(1, fmt("屋面过大：每种构件最多排 %d 根，多出的没有排，用量按已排的计", D::ROOF_MEM_MAX_N)));
  return out;
}

// ---- summary

namespace {

Value design_of(const RoofRecord& g) {
  Value out = Value::array();
  // Notes become the same [level, text] pairs as the checks, which lets report() print both
  // through one formatter.
  for (const Note& n : g.design) out.push_back(hint(n.level, n.text));
  return out;
}

const Value& or_null(const Value& p, const char* key) { return get(p, key); }

std::string style_name(const Value& vp) {
  const Value& s = get(vp, "style");
  // A style that is not a string is looked up as the empty key, since get_ref would throw on it.
  return D::roof_name(s.is_string() ? s.get_ref<const std::string&>() : std::string());
}

}  // namespace

Value plan(M::Project& project) {
  const RoofRecordPtr g = geometry(project);
  // On failure none of the figures are present, so readers must test `ok` first; an empty reason
  // becomes null.
  if (!g->ok) return Value::object({{"ok", false}, {"why", g->why.empty() ? Value() : Value(g->why)}});
  const Value st = stats(g).value_or(Value::object());
  const Value& p = g->p;
  Value r = Value::object();
  r["ok"] = true;
  r["style"] = get(p, "style");
  r["name"] = style_name(p);
  r["kind"] = get(p, "kind");
  r["pitch"] = f0(get(p, "pitch"));
  r["pitch_text"] = D::roof_pitch_text(get(p, "pitch"));
  r["eave"] = f0(get(p, "eave"));
  r["t"] = f0(get(p, "t"));
  r["mat"] = get(get(p, "matx"), "name");
  // Elevations from the ground floor, as the report gives them.
  const double base = project.floor_z(g->idx);
  r["z_wall"] = base + g->z_wall;
  r["ridge_z"] = base + g->ridge_z;
  // A difference of two heights on the same storey, so the storey's elevation drops out.
  r["rise"] = g->ridge_z - g->z_wall;
  Value rows = Value::array();
  for (const auto& part : volumes_of(g)) {
    const Value& m = part->meta;
    const Value& vp = part->p;
    Value row = Value::object();
    row["main"] = truthy(get(m, "main"));
    row["area"] = f0(get(m, "area"));
    row["w"] = f0(get(m, "w"));
    row["l"] = f0(get(m, "l"));
    // A missing or zero ratio reads as 1, a square plan.
    row["ar"] = truthy(get(m, "ar")) ? num::float_or(get(m, "ar"), 1.0) : 1.0;
    row["drop"] = f0(get(m, "drop"));
    row["style"] = text_form(get(vp, "style"));
    row["name"] = style_name(vp);
    row["pitch_text"] = D::roof_pitch_text(or_null(vp, "pitch"));
    row["eave"] = f0(get(vp, "eave"));
    row["z_wall"] = base + part->z_wall;
    row["ridge_z"] = base + part->ridge_z;
    row["slant"] = slant_of(*part);
    rows.push_back(std::move(row));
  }
  r["parts"] = std::move(rows);
  r["design"] = design_of(*g);
  Value skipped = Value::array();
  for (const auto& k : skipped_kinds(*g)) skipped.push_back(k);
  r["skipped"] = std::move(skipped);
  // The quantities join the same flat record. No stats() key matches one set above; a new one that
  // did would overwrite it here.
  for (const auto& [k, v] : st.items()) r[k] = v;
  return r;
}

// ---- report

std::string report(M::Project& project) {
  const RoofRecordPtr g = geometry(project);
  if (!g->ok) return "屋顶：" + g->why;
  const Value st = stats(g).value_or(Value::object());
  const Value& p = g->p;
  std::vector<std::string> lines;
  lines.push_back(fmt("屋顶：%s（%s）", c(style_name(p)), c(text_form(get(get(p, "matx"), "name")))));
  lines.push_back(fmt("坡度 %s　出挑 %.0f　屋面板厚 %.0f", c(D::roof_pitch_text(get(p, "pitch"))), f0(get(p, "eave")),
                      f0(get(p, "t"))));
  // Elevations from the ground floor, as the report's other elevations: the
  // roof's own heights stand on its storey.
  const double base = project.floor_z(g->idx);
  lines.push_back(
      fmt("檐口标高 %.0f　屋脊标高 %.0f（起拱 %.0f）", base + g->z_wall, base + g->ridge_z, g->ridge_z - g->z_wall));
  const auto vols = volumes_of(g);
  const auto graded = [&](const Value& pair) {
    lines.push_back(fmt("%s %s", mark_of(pair[0]), c(text_form(pair[1]))));
  };
  // A single volume with no skipped rooms and no courts leaves this section out, and its design
  // notes with it.
  if (vols.size() > 1 || !g->skipped.empty() || !g->holes.empty()) {
    lines.push_back("—— 体量与自动设计（按户型）——");
    for (const Value& d : design_of(*g)) graded(d);
  }
  if (vols.size() > 1) {
    lines.push_back("—— 逐体量 ——");
    for (std::size_t i = 0; i < vols.size(); ++i) {
      const auto& part = vols[i];
      const Value& m = part->meta;
      const Value& vp = part->p;
      // The number is the position in the volume list, so with the main volume first the wings
      // start at 1.
      const std::string label = truthy(get(m, "main")) ? std::string("主屋") : fmt("厢房%d", int(i));
      lines.push_back(fmt("%s：%.2f×%.2f m（%.1f ㎡）　%s　坡 %s　出挑 %.0f　檐口 %.0f / 屋脊 %.0f　屋面 %.2f ㎡", c(label),
                          f0(get(m, "w")), f0(get(m, "l")), f0(get(m, "area")), c(style_name(vp)),
                          c(D::roof_pitch_text(get(vp, "pitch"))), f0(get(vp, "eave")), base + part->z_wall, base + part->ridge_z,
                          slant_of(*part)));
    }
  }
  // `q` throws on a key that stats() does not set, while `n` reads one as 0, so a quantity renamed
  // there must be renamed here too.
  const auto q = [&](const char* key) { return st.at(key).get<double>(); };
  const auto n = [&](const char* key) { return num::int_or(get(st, key), 0); };
  lines.push_back("—— 面积 ——");
  lines.push_back(fmt("屋面斜面 %.2f ㎡（水平投影 %.2f ㎡）", q("slant"), q("flat")));
  lines.push_back(fmt("檐口周长 %.1f m　屋脊 %.1f m　天沟 %.1f m", q("eave_len"), q("ridge_len"), q("valley_len")));
  lines.push_back("—— 用料 ——");
  // Mass becomes force at 9.8 m/s²: 5000 kg is printed as 49.0 kN. The weight leaves out the loss
  // that the tile area includes.
  lines.push_back(fmt("屋面瓦 %.2f ㎡（含 %.0f%% 损耗）　屋面自重约 %.0f kg（%.1f kN）", q("tile"), LOSS_TILE * 100.0,
                      q("tile_kg"), q("tile_kg") * 9.8 / 1000.0));
  lines.push_back(fmt("现浇屋面板：混凝土 %.2f m³（斜面 × 板厚）", q("concrete")));
  if (n("purlin_n"))
    lines.push_back(fmt("檩条 %d 根、下料 %.1f m、木材 %.3f m³", int(n("purlin_n")), q("purlin_len"), q("purlin_vol")));
  if (n("rafter_n"))
    lines.push_back(fmt("椽条 %d 段、下料 %.1f m、木材 %.3f m³", int(n("rafter_n")), q("rafter_len"), q("rafter_vol")));
  if (n("batten_n"))
    lines.push_back(fmt("挂瓦条 %d 段、下料 %.1f m、木材 %.3f m³", int(n("batten_n")), q("batten_len"), q("batten_vol")));
  if (n("truss_n"))
    lines.push_back(fmt("屋架 %d 榀、上下弦 %.1f m、木材 %.3f m³", int(n("truss_n")), q("truss_len"), q("truss_vol")));
  if (n("dormer")) lines.push_back(fmt("老虎窗 %d 个", int(n("dormer"))));
  lines.push_back("—— 规范核对 ——");
  for (const Value& h : check(project)) graded(h);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) out += (i ? "\n" : "") + lines[i];
  // Plain text: the emphasis marks of the notes are dropped, not shown.
  for (std::size_t k = out.find("**"); k != std::string::npos; k = out.find("**", k)) out.erase(k, 2);
  return out;
}

// ---- one-click build and gable walls

namespace {

// Puts back the heights a marked wall saved; counts every marked wall.
int restore_walls(std::vector<std::shared_ptr<M::Wall>>& walls) {
  int n = 0;
  for (const auto& w : walls) {
    if (!w || !w->decor.is_object() || !w->decor.contains(GABLE_KEY)) continue;
    Value decor = w->decor;
    // Copied out by value, because the erase below destroys the entry it came from.
    const Value saved = decor[GABLE_KEY];
    decor.erase(GABLE_KEY);
    // Heights return only when both convert. A malformed entry still loses its mark and is
    // counted, while the wall keeps its present top.
    if (saved.is_array() && saved.size() >= 2) {
      const auto h = num::to_float(saved[0]);
      const auto h2 = num::to_float(saved[1]);
      if (h && h2) {
        w->height = *h;
        w->h2 = *h2;
      }
    }
    w->decor = std::move(decor);
    ++n;
  }
  return n;
}

}  // namespace

std::pair<int, std::string> _apply_gable_walls(M::Project& project, bool on) {
  const RoofRecordPtr g = geometry(project);
  if (!g->ok) return {0, ""};
  // Every storey: a storey added above moves the roof up, and its old walls
  // must still come back.
  int n = 0;
  // Runs before the `on` test as well as for switching off: sloping again then starts from the
  // restored heights, so those get saved rather than tops sloped by an earlier call.
  for (const auto& f : project.floors())
    if (f) n += restore_walls(f->walls);
  if (!on) return {n, n > 0 ? fmt("已还原 %d 面墙的墙顶", n) : std::string()};
  const std::string kind = text_form(get(g->p, "kind"));
  if (kind == "gable")
    return {0, "双坡山墙是**三角形**，墙只有两端高度（一条斜线）表达不了 ⇒ 山墙三角仍由屋顶自带（不动你的墙）"};
  if (kind != "shed" && kind != "flat") return {0, "这种屋面没有可改成坡墙的端墙（山墙由屋顶自带）"};
  std::vector<std::shared_ptr<M::Wall>>* walls = nullptr;
  try {
    walls = &project.floor_at(g->idx).walls;
  } catch (const std::exception&) {
    // When floor_at throws for the roof's storey, the project's own wall list stands in.
    walls = &project.walls();
  }
  const auto vols = volumes_of(g);
  int done = 0;
  for (const auto& w : *walls) {
    if (!w) continue;
    // A wall is passed over only when neither end has a positive height; one such end is enough to
    // go on.
    if (w->height.value() <= 0.0 && w->h2.value() <= 0.0) continue;
    const double dx = w->x2.value() - w->x1.value(), dy = w->y2.value() - w->y1.value();
    const double L = std::hypot(dx, dy);
    // Skips walls under 100 mm and any NaN length, which also keeps the divisions by L below away
    // from zero.
    if (!(L >= 100.0)) continue;
    // The volume whose eave ring holds the wall's midpoint; walls under no
    // roof keep their tops.
    const Point mid{w->x1.value() + dx / 2.0, w->y1.value() + dy / 2.0};
    const Field* fld = nullptr;
    for (const auto& part : vols)
      if (part->fld && _in_ring(part->ring, mid)) {
        // The first volume that holds the midpoint wins, so list order decides where eave rings
        // overlap.
        fld = part->fld.get();
        break;
      }
    if (!fld) continue;
    // Dot product of the wall's unit direction with `u`. If u has unit length, 0.7 admits walls
    // within about 45° of it, and the absolute value makes it irrelevant which end the wall was
    // drawn from.
    if (std::abs(dx / L * fld->u.x + dy / L * fld->u.y) < 0.7) continue;
    const double z1 = fld->z({w->x1.value(), w->y1.value()});
    const double z2 = fld->z({w->x2.value(), w->y2.value()});
    // Ends whose surface heights differ by less than 30 mm leave the wall as it is: 2800 and 2820
    // change nothing, 2800 and 2830 do.
    if (!(std::abs(z1 - z2) >= 30.0)) continue;
    Value decor = w->decor.is_object() ? w->decor : Value::object();
    // The old heights must be saved before the assignments below overwrite them; restore_walls
    // reads them back in this order, `height` then `h2`.
    decor[GABLE_KEY] = Value::array({w->height.value(), w->h2.value()});
    w->decor = std::move(decor);
    w->height = num::round_to(z1, 1);
    w->h2 = num::round_to(z2, 1);
    ++done;
  }
  if (done == 0) return {0, "没有找到「顺坡向」可改的墙（山墙仍由屋顶自带）"};
  return {done, fmt("已把 %d 面墙的墙顶改成随屋面的坡墙（取消勾选可原样还原）", done)};
}

std::pair<int, std::string> build(M::Project& project, const Value& kw) {
  // Stored first so that the geometry fetched next reflects the new values. They stay stored even
  // when that build fails.
  if (kw.is_object() && !kw.empty()) set_param(project, kw);
  const RoofRecordPtr g = geometry(project);
  if (!g->ok) return {0, g->why};
  const Value p = params(project);
  const Value st = stats(g).value_or(Value::object());
  // The count is of walls sloped or restored, not a success flag: a roof built without changing a
  // wall also returns 0, but with the summary text instead of a failure reason.
  const auto [n, m] = _apply_gable_walls(project, truthy(get(p, "wall_gable")));
  const std::string text =
      fmt("已按「%s」自动生成屋顶：坡度 %s、出挑 %.0f、屋面 %.1f ㎡、屋脊 %.1f m%s", c(style_name(p)),
          c(D::roof_pitch_text(get(p, "pitch"))), f0(get(p, "eave")), f0(get(st, "slant")), f0(get(st, "ridge_len")),
          m.empty() ? "" : c("；" + m));
  return {n, text};
}

}  // namespace orvu::roof::reports
