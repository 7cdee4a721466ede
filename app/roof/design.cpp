/*
 * Writes the notes that explain an automatic roof and finds the height that roof rests on. The
 * notes are worded from part records, so the parts must be built first. The height comes from the
 * walls named in the keys of the indoor rooms, joined by the ring beam tops, with the project's
 * default as a fallback.
 */
#include "roof/design.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/rooms_kinds.h"
#include "data/roofs.h"
#include "data/structure.h"
#include "models/project.h"
#include "roof/params.h"
#include "roof/volumes.h"

#include <set>
#include <string_view>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::roof {

namespace {

// A value that is not truthy gives `def`, just like one that cannot be read as a number.
double meta_num(const Value& meta, const char* key, double def) {
  const Value& v = get(meta, key);
  return truthy(v) ? num::float_or(v, def) : def;
}

}  // namespace

std::vector<Note> _design(const std::vector<RoofRecordPtr>& parts, std::size_t covers,
                          const std::vector<RoomPtr>& skipped) {
  std::vector<Note> out;
  if (parts.size() > 1)
    out.push_back({0, "户型轮廓有凹角 ⇒ 拆成 **" + std::to_string(parts.size()) +
                          " 个体量**分别做顶（各体量沿自己的长向起脊，相交处由主屋山墙挡水）"});
  for (std::size_t k = 0; k < parts.size(); ++k) {
    const Value& meta = parts[k]->meta;
    const Value& q = parts[k]->p;
    const std::string label = truthy(get(meta, "main")) ? "**主屋**" : "厢房 " + std::to_string(k);
    const double drop = meta_num(meta, "drop", 0.0);
    const std::string drop_text =
        drop > 0.0 ? "，檐口比主屋降 " + num::fixed(drop, 0) + "（主次分明、排水互不干扰）" : std::string();
    out.push_back({0, label + "：**" + num::fixed(meta_num(meta, "w", 0.0), 0) + "×" +
                          num::fixed(meta_num(meta, "l", 0.0), 0) + " m**（" +
                          num::fixed(meta_num(meta, "area", 0.0), 1) + " ㎡，长宽比 " +
                          num::fixed(meta_num(meta, "ar", 1.0), 2) + "）⇒ 取款 **" +
                          D::roof_name(text_or_empty(get(q, "style"))) + "**，坡度 **" +
                          D::roof_pitch_text(get(q, "pitch")) + "**、出挑 " +
                          num::fixed(meta_num(q, "eave", 0.0), 0) + drop_text});
  }
  if (!skipped.empty()) {
    // The set drops repeats and sorts the names, so two terraces and a courtyard give two words
    // while `area` still sums three rooms.
    std::set<std::string> kinds;
    double area = 0.0;
    for (const RoomPtr& r : skipped) {
      const std::string k = _room_kind(*r);
      kinds.insert(k.empty() ? std::string("房间") : k);
      area += r->area;
    }
    std::string words;
    for (const std::string& k : kinds) words += (words.empty() ? "" : "、") + k;
    out.push_back(
        {1, words + "（共 " + num::fixed(area, 1) + " ㎡）**不盖顶**：露台/阳台/天井/院子按用途自动开顶，面板里可勾回"});
  }
  if (covers > 0)
    out.push_back({0, "屋面只铺在**室内轮廓**上（" + std::to_string(covers) +
                          " 间）；檐口标高按顶层墙顶，各体量脊向沿自身长向"});
  return out;
}

std::vector<double> _ring_top_tops(M::Project& project, int idx) {
  std::vector<double> out;
  for (const auto& f : project.floor_at(idx).furnitures) {
    if (!f || text_or_empty(get(f->attrs, "ring")) != "ring_top" || !D::is_beam(f->key)) continue;
    // A beam without a z is taken to end at the storey height; otherwise its top is z plus its own
    // height, so z 2800 with h 300 gives 3100.
    const double top = !f->z ? project.floor_h(idx) : double(*f->z) + (f->h ? double(*f->h) : 0.0);
    if (top > 0.0) out.push_back(top);
  }
  return out;
}

double _wall_top(M::Project& project, int idx) {
  std::set<std::string, std::less<>> uids;
  for (const RoomPtr& r : project.rooms_for(Value(idx))) {
    if (!r || !D::is_indoor_room(*r)) continue;
    std::string_view key = r->key;
    // Splits the comma-separated wall ids of the key and skips empty pieces: "a,,b" gives a and b.
    while (!key.empty()) {
      const std::size_t at = key.find(',');
      const std::string_view piece = key.substr(0, at);
      if (!piece.empty()) uids.emplace(piece);
      if (at == std::string_view::npos) break;
      key.remove_prefix(at + 1);
    }
  }
  std::vector<double> tops;
  for (const auto& w : project.floor_at(idx).walls) {
    if (!w || !uids.contains(w->uid)) continue;
    // These walls are raised by the roof itself, so counting them would lift the eave the roof is
    // meant to start from.
    if (w->decor.is_object() && w->decor.contains("rf_gable")) continue;
    // The larger of the stored height and the top at the wall's full length counts, so 2800 and
    // 3200 give 3200.
    const double top = num::py_max(double(w->height), w->top_h(w->length()));
    if (top > 0.0) tops.push_back(top);
  }
  for (double t : _ring_top_tops(project, idx)) tops.push_back(t);
  if (tops.empty()) return double(project.def_wall_h);
  double best = tops[0];
  for (double t : tops) best = num::py_max(best, t);
  return best;
}

}  // namespace orvu::roof
