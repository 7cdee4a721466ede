// The symbol dispatch: a placed item's soft shadow and its top-view symbol,
// chosen by the catalogue entry's kind, category and plan key.

#include "render/symbols.h"

#include "base/num.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "models/records.h"
#include "render/model_plan.h"
#include "render/painter_consts.h"
#include "render/shapes.h"
#include "render/sym_prims.h"
#include "render/symbol_tables.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <map>
#include <mutex>
#include <tuple>

namespace M = orvu::models;
namespace D = orvu::data;

namespace orvu::render {

namespace {

// The record's field as text; anything else counts as absent.

bool lamp_cat(const Value& fi) {
  const std::string cat = text_of(get(fi, "cat"));
  return !cat.empty() && D::has(D::LAMP_CATS(), cat);
}

const QColor SHADOW(0, 0, 0, 34);
constexpr double SHADOW_DX = 5.0, SHADOW_DY = 7.0;  // mm, in the item's own frame

// The footprint that casts a catalogue piece's shadow.
QPainterPath shadow_of(const Value& fi, const std::string& key, const std::string& kind, double w, double d) {
  if (D::is_lamp(key)) {
    if (_LAMP_RECT_KINDS().contains(kind) || text_of(get(fi, "mount")) == "wall") return _rr(-w / 2, -d / 2, w, d, 4);
    return _circ(0, 0, std::min(w, d) * 0.46);
  }
  if (_TOP_SELF().contains(kind)) return _circ(0, 0, std::min(w, d) * 0.47);
  if (std::optional<QPainterPath> body = _shaped_body(kind, w, d)) return *body;
  return _rr(-w / 2, -d / 2, w, d, 11);
}

// Qt's quick scaled blit reads past the rows of its source when a mirrored
// transform (an item turned half round) squeezes an image to less than a
// device pixel across. An image under two device pixels across shows no more
// than its box does: there the box is filled instead.
constexpr double MIN_BLIT_PX = 2.0;

// Whether both sides of `target` span at least MIN_BLIT_PX device pixels.
bool blit_fits(const QPainter& painter, const QRectF& target) {
  const QTransform t = painter.combinedTransform();
  const QPointF o = t.map(target.topLeft());
  return QLineF(o, t.map(target.topRight())).length() >= MIN_BLIT_PX &&
         QLineF(o, t.map(target.bottomLeft())).length() >= MIN_BLIT_PX;
}

// A silhouette's drop shadow: its body moved by (sx, sy) pixels, less the body
// itself, so none of it shows through a symbol drawn in outline. Kept per
// silhouette and shift, locked as the silhouettes are: plans may be painted
// on several threads.
QImage sil_shadow(const QPixmap& pm, int sx, int sy) {
  static std::mutex lock;
  static std::map<std::tuple<qint64, int, int>, QImage> cache;
  const auto key = std::make_tuple(pm.cacheKey(), sx, sy);
  {
    std::lock_guard g(lock);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
  }
  QImage img(pm.width() + sx, pm.height() + sy, QImage::Format_ARGB32_Premultiplied);
  if (img.isNull()) return img;
  img.fill(Qt::transparent);
  {
    QPainter q(&img);
    q.drawPixmap(sx, sy, pm);
    q.setCompositionMode(QPainter::CompositionMode_SourceIn);
    q.fillRect(img.rect(), SHADOW);
    q.setCompositionMode(QPainter::CompositionMode_DestinationOut);
    q.drawPixmap(0, 0, pm);
  }
  std::lock_guard g(lock);
  if (cache.size() >= 64) cache.clear();
  cache.emplace(key, img);
  return img;
}

// A model casts its shadow from its silhouette. Without one, the hull casts it
// only where the hull is itself the picture; a plan symbol, whose filled shape
// is its own, casts none; the fallback box casts the ordinary footprint.
void model_shadow(QPainter& painter, const Value& fi, const std::string& key, double w, double d,
                  const KeyTable<BoundPainter>& plan_symbols) {
  if (const QPixmap pm = _model_sil(fi); !pm.isNull()) {
    if (!(w > 0.0 && d > 0.0)) return;  // nothing to stretch the silhouette over
    const double px_w = pm.width() / w, px_d = pm.height() / d;  // pixmap pixels per mm
    const int sx = int(std::lround(std::clamp(SHADOW_DX * px_w, 0.0, double(pm.width()))));
    const int sy = int(std::lround(std::clamp(SHADOW_DY * px_d, 0.0, double(pm.height()))));
    const QRectF target(-w / 2, -d / 2, (pm.width() + sx) / px_w, (pm.height() + sy) / px_d);
    if (!blit_fits(painter, target)) {
      painter.fillRect(QRectF(-w / 2 + SHADOW_DX, -d / 2 + SHADOW_DY, w, d), SHADOW);
      return;
    }
    const QImage sh = sil_shadow(pm, sx, sy);
    if (!sh.isNull()) painter.drawImage(target, sh, QRectF(sh.rect()));
    return;
  }
  if (plan_symbols.find(text_of(get(fi, "plan")))) return;
  const std::optional<QPainterPath> hull = _model_path(fi, w, d);
  painter.fillPath((hull ? *hull : shadow_of(fi, key, "model", w, d)).translated(SHADOW_DX, SHADOW_DY), SHADOW);
}

}  // namespace

void _top_detail(QPainter& painter, const Value& fi, double w, double d, const M::FurnitureItem* item,
                 const KeyTable<BoundPainter>& plan_symbols) {
  const Value& k = get(fi, "kind");
  const std::string kind = k.is_string() ? k.get<std::string>() : std::string("cabinet");
  const QColor main = _c(get(fi, "color")), acc = _c(get(fi, "accent"));
  const double x0 = -w / 2, y0 = -d / 2, x1 = w / 2, y1 = d / 2;
  if (kind.starts_with("hole_")) {
    _top_ground_hole(painter, x0, y0, x1, y1, w, d, main, acc, Value{{"kind", kind}}, item);
    return;
  }
  if (kind == "model") {
    if (const BoundPainter* fn = plan_symbols.find(text_of(get(fi, "plan")))) {
      try {
        (*fn)(painter, x0, y0, x1, y1, w, d, main, acc, item);
        return;
      } catch (const std::exception&) {
        // A plan symbol that fails gives way to the model's own picture.
      }
    }
    if (const QPixmap pm = _model_sil(fi); !pm.isNull()) {
      const QRectF target(x0, y0, w, d);
      if (blit_fits(painter, target))
        painter.drawPixmap(target, pm, QRectF(pm.rect()));
      else
        painter.fillRect(target, _SIL_LINE);
    } else if (std::optional<QPainterPath> mp = _model_path(fi, w, d)) {
      painter.fillPath(*mp, QColor(255, 255, 255));
      painter.setPen(QPen(_SIL_LINE, 0));
      painter.drawPath(*mp);
    } else {
      _top_model(painter, x0, y0, x1, y1, w, d, main, acc, Value::object(), nullptr);
    }
    if (lamp_cat(fi)) _lamp_glow_mark(painter, fi, w, d);
    return;
  }
  if (lamp_cat(fi)) {
    _top_lamp_spec(painter, fi, w, d, main, acc);
    return;
  }
  if (_shaped_body(kind, w, d)) {  // fills its own shape: no box under or around it
    if (const BoundPainter* fn = _TOP().find(kind)) (*fn)(painter, x0, y0, x1, y1, w, d, main, acc);
    return;
  }
  const bool self = _TOP_SELF().contains(kind);
  const QPainterPath box = _rr(x0, y0, w, d, 9);
  if (!self) painter.fillPath(box, main);
  if (const BoundPainter* fn = _TOP().find(kind)) (*fn)(painter, x0, y0, x1, y1, w, d, main, acc);
  if (self) return;
  painter.setBrush(Qt::NoBrush);
  painter.setPen(QPen(acc.darker(105), 0));
  painter.drawPath(box);
}

void _paint_furniture(QPainter& painter, const M::FurnitureItem& f) {
  // Nothing raised while painting one item may stop the plan: the item is
  // left out (or half drawn) and the reason goes to the error stream.
  try {
    const D::Dims dims =
        D::dims_of(f.key, f.w ? f.w->to_value() : Value(), f.d ? f.d->to_value() : Value(), Value());
    const double w = dims[0], d = dims[1];
    const double cx = f.cx.value(), cy = f.cy.value(), rot = f.rot.value();
    // A place, size or turn that is not a finite number cannot be drawn.
    if (!finite_all({cx, cy, w, d, rot})) return;
    const D::RecordPtr fi = D::furniture(f.key);
    const std::string kind = text_of(get(*fi, "kind"));

    PainterSave keep(painter);
    painter.translate(cx, cy);
    if (rot != 0.0) painter.rotate(rot);
    painter.setPen(Qt::NoPen);
    if (kind == "model")
      model_shadow(painter, *fi, f.key, w, d, _PLAN_SYMBOL());
    else if (!kind.starts_with("hole_"))
      painter.fillPath(shadow_of(*fi, f.key, kind, w, d).translated(SHADOW_DX, SHADOW_DY), SHADOW);
    _top_detail(painter, *fi, w, d, &f);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[plan] %s: %s\n", f.key.c_str(), e.what());
  }
}

}  // namespace orvu::render
