/*
 * Turns one storey of a project into a QImage and, for export, into an encoded file. plan_qimage()
 * selects the storey, measures it with plan_bounds(), asks the renderer how much room the outside
 * dimensions take, and gives both to plan_layout(), which settles image size, scale and origin
 * before any painting. The plan is then painted in millimetres under a transform, and the title
 * band or title block in plain pixels. The project itself is switched to the wanted storey
 * meanwhile, so it must not be used elsewhere during the call.
 */
#include "io/plan_export.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/num.h"
#include "base/value.h"
#include "data/furniture.h"
#include "data/styles.h"
#include "io/project_file.h"
#include "models/model_base.h"
#include "models/project.h"
#include "models/records.h"
#include "render/dims_table.h"
#include "render/grid.h"
#include "render/openings.h"
#include "render/plan.h"
#include "render/sheet.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>
#include <limits>

namespace D = orvu::data;
namespace M = orvu::models;
namespace R = orvu::render;

namespace orvu::io {

namespace {

// int() of the layout: truncation toward zero. A size or position that no
// image can have is an error, never an undefined conversion.
int trunc_int(double v) {
  // Written as a negated "less than" so that NaN, which fails every comparison, is refused along
  // with infinities and huge values.
  if (!(std::fabs(v) < 1e9)) throw ValueError("无法导出图片：图纸尺寸无效");
  return static_cast<int>(std::trunc(v));
}

// Puts the project's current storey back on every way out of the export.
class CurGuard {
 public:
  // Takes the index at construction, so the guard must exist before the first set_cur(). It holds
  // a reference; the project has to outlive it.
  explicit CurGuard(M::Project& p) : p_(p), cur_(p.cur) {}
  ~CurGuard() {
    try {
      p_.set_cur(cur_);
    } catch (...) {
      // Restoring a valid earlier index cannot fail in practice; never throw from here.
    }
  }
  CurGuard(const CurGuard&) = delete;
  CurGuard& operator=(const CurGuard&) = delete;

 private:
  M::Project& p_;
  int cur_;
};

struct Margins {
  double l, r, b, t;
};

// Whole margins in plan millimetres at scale k. Pixel parts keep their size on the image, so they
// grow in plan units as k shrinks: 100 px at k = 0.5 is 200 mm. The floor on k prevents a division
// by zero.
Margins margins_at(const SideParts& p, double k) {
  const double kk = std::max(k, 1e-09);
  return {p.l_mm + p.l_px / kk, p.r_mm + p.r_px / kk, p.b_mm + p.b_px / kk, p.t_mm + p.t_px / kk};
}

// A missing, non-string or unparsable colour gives the fallback.
QColor colour_of(const Value& v, const QColor& fallback) {
  if (!v.is_string()) return fallback;
  QColor c(QString::fromStdString(v.get<std::string>()));
  return c.isValid() ? c : fallback;
}

}  // namespace

PlanBounds plan_bounds(M::Project& project, double pad) {
  double x0 = std::numeric_limits<double>::infinity(), y0 = x0;
  double x1 = -x0, y1 = -x0;
  bool any = false;
  auto take = [&](double x, double y) {
    // A point that is not finite cannot be drawn and would spoil the whole box.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    x0 = num::py_min(x0, x);
    y0 = num::py_min(y0, y);
    x1 = num::py_max(x1, x);
    y1 = num::py_max(y1, y);
    any = true;
  };
  const auto& rooms = project.rooms();
  for (const auto& w : project.walls()) {
    take(w->x1, w->y1);
    take(w->x2, w->y2);
    // A door swinging out of the plan reaches past its wall.
    for (const auto& op : w->openings)
      if (op)
        for (const auto& p : R::door_swing_reach(*w, *op, rooms)) take(p.x, p.y);
  }
  for (const auto& f : project.furnitures()) {
    const D::Dims dims = D::dims_of(f->to_dict());
    // Half the larger side, taken both ways from the centre: a 2000 × 900 item reaches 1000 to
    // each side.
    const double r = num::py_max(dims[0], dims[1]) / 2;
    take(f->cx - r, f->cy - r);
    take(f->cx + r, f->cy + r);
  }
  // With no usable point the box is still inverted infinities, so an empty storey gets a square of
  // side 2 × pad around the origin.
  if (!any) return {-pad, -pad, pad, pad};
  return {x0 - pad, y0 - pad, x1 + pad, y1 + pad};
}

PlanCaptions plan_captions(M::Project& project, int floor, bool title) {
  PlanCaptions c;
  if (!title) return c;
  c.title = project.floor_title(floor);
  c.elev = "楼面标高 " + M::elev_text(Value(project.floor_z(floor)));
  for (const std::string* part : {&c.title, &c.elev}) {
    if (part->empty()) continue;
    // The separator goes in only between two non-empty parts, so an empty storey title leaves the
    // elevation alone in the tag.
    if (!c.tag.empty()) c.tag += "    ";
    c.tag += *part;
  }
  return c;
}

PlanLayout plan_layout(const PlanBounds& b, const SideParts& parts, int px_target, bool sheet,
                       bool has_title) {
  const double dx = b.x1 - b.x0, dy = b.y1 - b.y0;
  const double across_mm = parts.l_mm + parts.r_mm, down_mm = parts.b_mm + parts.t_mm;
  const double across_px = std::max(parts.l_px, parts.r_px), down_px = std::max(parts.b_px, parts.t_px);
  PlanLayout L;
  if (sheet) {
    const double s = px_target / R::A3_W;
    L.W = std::max(1, trunc_int(R::A3_W * s));
    L.H = std::max(1, trunc_int(R::A3_H * s));
    L.fx0 = trunc_int(R::A3_BIND * s);
    L.fy0 = trunc_int(R::A3_EDGE * s);
    L.fx1 = trunc_int((R::A3_W - R::A3_EDGE) * s);
    L.fy1 = trunc_int((R::A3_H - R::A3_EDGE) * s);
    L.tw = trunc_int(R::TB_W * s);
    L.th = trunc_int(R::TB_H * s);
    L.tx0 = L.fx1 - L.tw;
    L.ty0 = L.fy1 - L.th;
    L.band = 0;
    // The plan may use the frame's full width but only the height above the title block, so the
    // two cannot overlap.
    const double aw = std::max(1, L.fx1 - L.fx0), ah = std::max(1, L.ty0 - L.fy0);
    // Reserving twice the larger pixel part covers both sides even when they differ, and leaves a
    // scale that needs no second pass. The smaller quotient makes the plan fit in both directions.
    double k = std::min((aw - 2.0 * across_px) / std::max(dx + across_mm, 1.0),
                        (ah - 2.0 * down_px) / std::max(dy + down_mm, 1.0));
    // Deep dimension bands on a small sheet must not give a zero or negative scale.
    k = std::max(k, 1e-06);
    const Margins m = margins_at(parts, k);
    const double pw = dx + m.l + m.r, ph = dy + m.b + m.t;
    L.k = k;
    // Centres plan plus margins in the free area, then steps over the left margin, because ox
    // marks the bounds' corner and not the margin's.
    L.ox = L.fx0 + (aw - pw * k) / 2.0 + m.l * k;
    L.oy = L.fy0 + (ah - ph * k) / 2.0 + m.b * k;
    return L;
  }
  // This first scale counts pixel parts as if they were millimetres and serves only to convert
  // them for the second one below. For a plan 10000 wide and less high, with 100 px per side and a
  // target of 3600, k is 0.3529, then 0.3407, and W becomes 3606: near the target, not exactly on
  // it.
  double k = px_target / std::max({dx + across_mm + 2.0 * across_px, dy + down_mm + 2.0 * down_px, 1.0});
  Margins m = margins_at(parts, k);
  double pw = dx + m.l + m.r, ph = dy + m.b + m.t;
  k = px_target / std::max({pw, ph, 1.0});
  m = margins_at(parts, k);
  pw = dx + m.l + m.r;
  ph = dy + m.b + m.t;
  L.k = k;
  L.W = std::max(1, trunc_int(pw * k));
  L.H = std::max(1, trunc_int(ph * k));
  // At least 52 px: W = 1000 would give 42 and gets 52, while W = 3600 gets 151. The band is added
  // to H and to oy, so the plan moves down below it.
  L.band = has_title ? trunc_int(std::max(52.0, L.W * 0.042)) : 0;
  L.H += L.band;
  L.ox = m.l * k;
  L.oy = L.band + m.b * k;
  return L;
}

PlanImage plan_qimage(M::Project& project, int px_target, std::optional<int> floor, bool title, bool grid,
                      bool bg, bool mono, bool lamps) {
  CurGuard keep(project);
  try {
    project.sync_attached();
  } catch (const std::exception&) {
    // Items stay where they are; the image is still worth making.
  }
  if (floor) project.set_cur(*floor);
  // Read back after set_cur(), so the captions describe the storey the project really holds.
  const int fi = project.cur;

  const PlanCaptions cap = plan_captions(project, fi, title);
  const std::string& floor_title = cap.title;
  const std::string& elev = cap.elev;

  Value tb = project.title_block.is_object() ? project.title_block : Value::object();
  // A title block that is absent or lacks "enabled" counts as on, which selects the drawing sheet.
  const bool tb_on = truthy(get(tb, "enabled", Value(true)));

  const PlanBounds b = plan_bounds(project, 600);
  // The same factor measures the dimension margins here and paints the dimensions later; if the
  // two differed, the reserved room would not match the drawing.
  const double dk = R::dim_k_for(px_target / R::A3_W);
  const R::MarginParts mp = R::dim_out_parts(project, project.rooms(), 1.0, dk);
  const SideParts parts{mp.l.mm, mp.l.px, mp.r.mm, mp.r.px, mp.b.mm, mp.b.px, mp.t.mm, mp.t.px};
  const PlanLayout L = plan_layout(b, parts, px_target, tb_on, !floor_title.empty());

  // The allocator hands out address space for any size and fails only when the
  // pages are touched, so a sheet no machine could hold is refused here.
  constexpr double MAX_SHEET_BYTES = 2.0 * 1024 * 1024 * 1024;
  QImage img;
  // Multiplied as doubles because the product can exceed int. At 4 bytes per pixel the limit is
  // 536,870,912 pixels; a larger sheet leaves img null and ends in the error below.
  if (double(L.W) * double(L.H) * 4.0 <= MAX_SHEET_BYTES) img = QImage(L.W, L.H, QImage::Format_ARGB32);
  if (img.isNull())
    throw ValueError("无法创建 " + std::to_string(L.W) + " × " + std::to_string(L.H) + " 像素的图片");
  const QColor white(255, 255, 255);
  const QColor page = bg ? colour_of(get(D::style_of(project.style), "bg"), white) : white;
  img.fill(page);

  QPainter painter(&img);
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.save();
  // The calls act on a point in reverse order: subtract the bounds' corner, scale, then shift, so
  // x lands at ox + (x - x0) * k.
  painter.translate(L.ox, L.oy);
  painter.scale(L.k, L.k);
  painter.translate(-b.x0, -b.y0);
  if (grid) R::paint_grid(painter, b.x0, b.y0, b.x1, b.y1, L.k);
  R::PlanPaintOptions opt;
  opt.dim_k = dk;
  opt.floors = false;
  opt.page_bg = page;
  opt.mono = mono;
  opt.lamps = lamps;
  R::paint_plan(painter, project, L.k, opt);
  painter.restore();

  if (L.band > 0 && !tb_on) R::paint_plan_title(painter, L.W, L.H, floor_title, elev, L.band);
  if (tb_on) {
    R::paint_title_block(painter, L.W, L.H, tb,
                         R::Rect4{double(L.fx0), double(L.fy0), double(L.fx1), double(L.fy1)},
                         R::Rect4{double(L.tx0), double(L.ty0), double(L.tw), double(L.th)}, cap.tag);
  } else {
    R::paint_copyright(painter, L.W, L.H, std::max(11.0, L.W / 120.0), 200);
  }
  painter.end();
  return {img, L.W, L.H};
}

std::pair<int, int> export_plan_png(M::Project& project, const QString& path, int px_target,
                                    std::optional<int> floor, bool title, bool grid, bool bg, bool lamps) {
  // Failures that the file name alone decides come before the painting.
  const std::string shown = QFileInfo(path).absoluteFilePath().toStdString();
  const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
  // Only the last suffix counts, in lower case, so "plan.PNG" is written as png.
  if (format.isEmpty() || !QImageWriter::supportedImageFormats().contains(format)) {
    throw ValueError("无法导出图片：不支持的图片格式“" + QFileInfo(path).suffix().toStdString() + "”");
  }
  if (QFileInfo(path).isDir()) throw ValueError("无法导出图片：" + shown + " 是一个文件夹");
  PlanImage pi = plan_qimage(project, px_target, floor, title, grid, bg, false, lamps);
  // Encoded in memory first, then written atomically with every byte checked.
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(pi.image)) {
    throw ValueError("无法导出图片：" + shown + "（" + writer.errorString().toStdString() + "）");
  }
  // The existing file is first touched here, after painting and encoding have both succeeded.
  files::write_file(path, std::string_view(bytes.constData(), size_t(bytes.size())));
  return {pi.W, pi.H};
}

}  // namespace orvu::io
