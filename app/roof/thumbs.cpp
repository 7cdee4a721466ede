/*
 * Draws small pictures of a sample house under a roof style and keeps them by style and size. A
 * request goes to the cache first, then to the installed renderer, and last to a painted sketch of
 * the roof triangles. Both ways of drawing borrow one shared sample project, whose roof record is
 * swapped for the call and put back after it. Hook, sample and cache are function-local statics
 * used without a lock, so calls must not overlap.
 */
#include "roof/thumbs.h"

#include "data/roofs.h"
#include "models/project.h"
#include "models/records.h"
#include "roof/geometry.h"

#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <numbers>
#include <tuple>

namespace D = orvu::data;
namespace M = orvu::models;

namespace orvu::roof {

namespace {

ThumbRender& render_hook() {
  static ThumbRender fn = nullptr;
  return fn;
}

std::map<std::tuple<std::string, int, int>, QPixmap>& thumbs() {
  static std::map<std::tuple<std::string, int, int>, QPixmap> m;
  return m;
}

Value thumb_roof(const std::string& style) { return Value{{"style", style}, {"show_mem", false}}; }

// Sets the sample's roof record for one thumbnail and puts the old one back.
struct SampleRoof {
  M::Project& p;
  Value saved;
  // A roof that is no object is saved as an empty object, so what comes back later is an object in
  // either case.
  SampleRoof(M::Project& project, const std::string& style)
      : p(project), saved(project.roof.is_object() ? project.roof : Value::object()) {
    p.roof = thumb_roof(style);
  }
  // Runs on an exception too, so a failed drawing does not leave its style on the shared sample.
  ~SampleRoof() { p.roof = saved; }
};

}  // namespace

// Thumbnails already cached stay as they are; a new hook serves only keys not drawn yet.
void set_thumb_render(ThumbRender fn) { render_hook() = fn; }

M::Project& _thumb_project() {
  // Filled only once the house is complete: an exception halfway leaves it null and the next call
  // starts over.
  static std::unique_ptr<M::Project> sample;
  if (!sample) {
    auto p = std::make_unique<M::Project>("屋顶示意");
    // Each wall starts where the one before it ended and the last returns to the origin, so the
    // four close a ring.
    const double pts[4][4] = {{0, 0, 12000, 0}, {12000, 0, 12000, 9000}, {12000, 9000, 0, 9000}, {0, 9000, 0, 0}};
    for (const auto& e : pts) {
      auto w = std::make_shared<M::Wall>();
      w->x1 = e[0], w->y1 = e[1], w->x2 = e[2], w->y2 = e[3];
      w->uid = p->new_uid("w");
      w->height = 3000.0;
      p->walls().push_back(w);
    }
    p->invalidate_rooms();
    p->rooms();
    sample = std::move(p);
  }
  return *sample;
}

QPixmap _thumb_iso(const std::string& style, int w, int h) {
  QPixmap pm(w, h);
  pm.fill(QColor("#F5F3EE"));
  if (style.empty()) return pm;
  QPainter painter(&pm);
  painter.setRenderHint(QPainter::Antialiasing);
  try {
    M::Project& sample = _thumb_project();
    RoofRecordPtr g;
    {
      // The inner scope puts the old record back before any painting; `g` keeps the result alive
      // beyond it.
      SampleRoof roof(sample, style);
      g = geometry(sample);
    }
    if (!g || !g->ok || g->ring.empty()) return pm;
    std::vector<std::array<P3, 3>> tris = g->tris3;
    // Painted from the lowest mean height up, so higher triangles cover lower ones; equal heights
    // keep their order.
    std::stable_sort(tris.begin(), tris.end(), [](const auto& a, const auto& b) {
      return (a[0].z + a[1].z + a[2].z) / 3.0 < (b[0].z + b[1].z + b[2].z) / 3.0;
    });
    double x0 = g->ring[0].x, x1 = x0, y0 = g->ring[0].y, y1 = y0;
    for (const auto& q : g->ring) x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    const double mx = (x0 + x1) / 2.0, my = (y0 + y1) / 2.0;
    // The added 2600 leaves a margin and keeps the divisors above zero for a ring without extent.
    // A ring of 12000 x 9000 at 148 x 104 gives min(0.01014, 0.00897) * 1.15, about 0.0103 pixels
    // per unit.
    const double s = 1.15 * std::min(w / (x1 - x0 + 2600.0), h / (y1 - y0 + 2600.0));
    const Value row = D::roof_style(style);
    const std::string mat = text_of(get(row, "mat"));
    QColor col(QString::fromStdString(mat.empty() ? "" : text_of(get(D::roof_mat(mat), "color"))));
    if (!col.isValid()) col = QColor("#5E6672");
    const double a = 30.0 * std::numbers::pi / 180.0;
    const auto pr = [&](const P3& q) {
      const double u = (q.x - mx) * s, v = (q.y - my) * s, t = (q.z - g->z_wall) * s;
      // The ring's centre at wall height lands at half the width and 0.62 of the height. Screen y
      // grows downward, so height is subtracted.
      return QPointF(w / 2.0 + (u - v) * std::cos(a), 0.62 * h + (u + v) * std::sin(a) * 0.55 - t);
    };
    painter.setPen(Qt::NoPen);
    for (const auto& tr : tris) {
      const QPointF p0 = pr(tr[0]), p1 = pr(tr[1]), p2 = pr(tr[2]);
      // The sign tells which way the projected triangle winds on screen, and that alone picks the
      // lighter or the darker shade.
      const double c = (p1.x() - p0.x()) * (p2.y() - p0.y()) - (p1.y() - p0.y()) * (p2.x() - p0.x());
      painter.setBrush(c > 0 ? col.lighter(118) : col.darker(108));
      painter.drawPolygon(QPolygonF{p0, p1, p2});
    }
  } catch (const std::exception&) {
    // What is drawn stays.
  }
  return pm;
}

QPixmap _thumb(const std::string& style, double w, double h) {
  // Sizes are cut to whole pixels before the key is made, so 148.9 and 148 share one entry.
  const int wi = int(std::trunc(w)), hi = int(std::trunc(h));
  const auto key = std::make_tuple(style, wi, hi);
  if (const auto it = thumbs().find(key); it != thumbs().end()) return it->second;
  QPixmap out;
  if (!style.empty() && render_hook()) {
    try {
      M::Project& sample = _thumb_project();
      QImage img;
      {
        SampleRoof roof(sample, style);
        img = render_hook()(sample, wi, hi);
      }
      if (!img.isNull())
        out = QPixmap::fromImage(img.scaled(wi, hi, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    } catch (const std::exception&) {
      out = QPixmap();
    }
  }
  if (out.isNull()) out = _thumb_iso(style, wi, hi);
  // A sketch that stood in for a failed render is cached as well, so the renderer is not asked
  // again for this key.
  thumbs().emplace(key, out);
  return out;
}

}  // namespace orvu::roof
