/*
 * Fills the architecture page of the library with tiles and turns a click on one into a placing
 * mode of the canvas. The constructor and refresh set the category list and then call _fill, which
 * makes a tile per record of the chosen category with two callbacks: _draw_item for the picture
 * and _pick for the click. Both sort the key by the same tests, models first, structure parts
 * next, building parts as the rest. Pictures read from disk come from _builtin_thumb, which keeps
 * a cache; _draw_part and _draw_struct draw symbols in code.
 */
#include "mainwin/lib_arch.h"

#include "base/files.h"
#include "base/num.h"
#include "canvas/canvas.h"
#include "data/fences.h"
#include "data/furniture.h"
#include "data/gates.h"
#include "data/holes.h"
#include "data/model_library.h"
#include "data/openings.h"
#include "data/slab_boards.h"
#include "data/structure.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"
#include "geom/hole.h"
#include "mainwin/main_window.h"
#include "mainwin/thumbs.h"
#include "render/symbols.h"
#include "render/shapes.h"
#include "render/symbol_tables.h"
#include "render/walls_union.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPixmap>
#include <QPolygonF>
#include <QTimer>
#include <QToolButton>

#include <cmath>
#include <map>
#include <numbers>

namespace orvu::mainwin {

namespace D = orvu::data;
namespace R = orvu::render;
namespace G = orvu::geom;

namespace {

// The outline as a closed path, for filling and for stroking as a ring.
QPainterPath ring_path(const G::Ring& ring) {
  QPainterPath path = R::_path_of(ring);
  path.closeSubpath();
  return path;
}

QColor colour_of(const Value& fi, std::string_view key) { return QColor(rec_text(fi, key)); }

// A positive finite size, or nothing.
std::optional<double> pos_size(const Value& v) {
  // Refused before the conversion, so that true or false is never read as a number.
  if (v.is_boolean()) return std::nullopt;
  const std::optional<double> x = num::to_float(v);
  if (!x || !std::isfinite(*x) || !(*x > 0.0)) return std::nullopt;
  return x;
}

struct ThumbEntry {
  QDateTime mtime;
  // No file has size -1, so a fresh entry never matches and the first read takes place.
  qint64 size = -1;
  QPixmap pix;
};

}  // namespace

// Finds the picture by name: a record path of "x/sofa.v2.obj" leads to thumbs/sofa.v2.png, as only
// the last suffix is cut. A null pixmap means there is none. Call it from the GUI thread: QPixmap
// belongs there, and the static cache has no lock.
QPixmap _builtin_thumb(const Value& fi) {
  const Value& path = get(fi, "path");
  if (!path.is_string()) return {};
  // The base name alone: the picture stays inside the thumbnail folder.
  const QString base = QFileInfo(QString::fromStdString(path.get<std::string>())).completeBaseName();
  if (base.isEmpty() || base.contains(u'/') || base == QStringLiteral(".") || base == QStringLiteral(".."))
    return {};
  const QString file =
      QDir(QString::fromStdString(D::BUILTIN_MODEL_DIR())).filePath(QStringLiteral("thumbs/") + base + QStringLiteral(".png"));
  const QFileInfo info(file);
  if (!info.exists() || !info.isFile()) return {};
  // Every fill paints every icon: a picture is read again only when its file changed.
  static std::map<QString, ThumbEntry> cache;
  ThumbEntry& e = cache[file];
  if (e.size == info.size() && e.mtime == info.lastModified()) return e.pix;
  QPixmap pix;
  try {
    const std::string bytes = files::read_file(file);
    pix.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
  } catch (const std::exception&) {
    // The null picture is stored as well, so an unreadable file is not tried again until its size
    // or time changes.
    pix = QPixmap();
  }
  e = ThumbEntry{info.lastModified(), info.size(), pix};
  return pix;
}

_ArchPanel::_ArchPanel(MainWindow& w) : _GridBase(w) {
  // Categories come before tiles, because _fill reads the combo box's current text.
  _rebuild_cats();
  _add_cat(true);
  _add_grid();
  _fill();
  // Runs once control is back in the event loop, when the panel can have its real width. With this
  // as context, the call is dropped if the panel is destroyed first.
  QTimer::singleShot(0, this, [this] { lib_guard("grid", [this] { _relayout(true); }); });
}

void _ArchPanel::refresh(const QString& select) {
  ++refreshes;
  _rebuild_cats(select);
  _fill();
}

void _ArchPanel::_rebuild_cats(const QString& select) {
  // Read before _set_cats changes the list; a given select wins over the current choice.
  const QString keep = !select.isEmpty() ? select : cat->currentText();
  D::Texts names;
  // A category in ARCH_MODEL_CATS is listed only while it has models; the others are listed even
  // when empty.
  for (const std::string& c : D::ARCH_CATS())
    if (!D::has(D::ARCH_MODEL_CATS(), c) || !D::arch_models_by_cat(c).empty()) names.push_back(c);
  _set_cats(names, keep);
}

D::Listing _ArchPanel::_entries(const std::string& c) {
  D::Listing out = D::arch_by_cat(c);
  for (auto& e : D::arch_models_by_cat(c)) out.push_back(std::move(e));
  return out;
}

void _ArchPanel::_fill() {
  _clear_tiles();
  for (const auto& [key, rec] : _entries(cat->currentText().toStdString())) {
    // The callbacks below dereference rec, so a null record must not get a tile.
    if (!rec) continue;
    const Value& fi = *rec;
    const Value& hv = get(fi, "h");
    const QString wd = whole_mm(get(fi, "w")) + u'×' + whole_mm(get(fi, "d"));
    // Without a height the depth stands in: w 900 and d 600 read 900×600×600 mm.
    const QString whd = wd + u'×' + whole_mm(hv.is_null() ? get(fi, "d") : hv) + QStringLiteral(" mm");
    const QString tip = D::is_arch_model(key) ? whd + u'\n' + rec_text(fi, "path")
                        : D::is_struct(key)   ? whd
                                              : wd + QStringLiteral(" mm");
    // Both callbacks run after the listing is gone, so they hold their own copies of key and rec.
    _add_tile(key, rec, rec_text(fi, "name"), tip, true,
              [this, key, rec](QPainter& p, int w, int h) { _draw_item(p, key, *rec, w, h); },
              [this, key](QToolButton* b) { _pick(key, b); });
  }
  _relayout(true);
}

void _ArchPanel::_draw_item(QPainter& pnt, const std::string& key, const Value& fi, int w, int h) {
  if (D::is_arch_model(key)) {
    _draw_model_legend(pnt, fi, w, h);
  } else if (D::is_struct(key)) {
    // A structure part tied to a model shows that model's picture; when the tie, the record or the
    // picture is missing, the drawn symbol below takes over.
    const std::string mk = D::part_model_key(key);
    if (!mk.empty()) {
      const D::RecordPtr m = D::furniture(mk);
      if (m && D::text_is(get(*m, "kind"), "model") && _thumb(pnt, *m, w, h)) return;
    }
    _draw_struct(pnt, fi, w, h);
  } else {
    _draw_part(pnt, fi, w, h);
  }
}

void _ArchPanel::_pick(const std::string& key, QToolButton* btn) {
  _check_only(btn);
  canvas::Canvas& cv = win.canvas();
  if (D::is_arch_model(key)) {
    const D::RecordPtr fi = D::furniture(key);
    _place_model(win, key, *fi);
    _status(QStringLiteral("已选「") + rec_text(*fi, "name") +
            (D::is_gate(key) ? QStringLiteral("」，点围墙/院墙的墙线放下（大门骑在墙上，滚轮调门洞宽）")
                             : QStringLiteral("」，在画布点空白处放下（R 旋转）")));
  } else if (D::is_fence(key)) {
    cv.place_fence_mode(key);
    _status(QStringLiteral("已选 ") + rec_text(D::structpart(key), "name") +
            QStringLiteral("，点一面墙 = 该墙整段合成围墙(再点取消)"));
  } else if (D::is_slab_board(key)) {
    cv.place_furniture_mode(key);
    _status(QStringLiteral("已选「") + rec_text(D::structpart(key), "name") +
            QStringLiteral("」，点房间里铺设 —— 自动吸附到规范板位（板长沿短跨、板缝灌缝 / 木板错缝，连点依次铺满）"));
  } else if (D::is_struct(key)) {
    // The general structure test comes after those for fences and slab boards, so that these reach
    // their own mode or text first.
    cv.place_furniture_mode(key);
    _status(QStringLiteral("已选 ") + rec_text(D::structpart(key), "name") + QStringLiteral("，在画布点空白处放下"));
  } else {
    cv.place_part_mode(key);
    _status(QStringLiteral("已选 ") + rec_text(D::buildpart(key), "name") +
            QStringLiteral("，在图中门/窗所在墙位置点一下即放入"));
  }
}

// ---- icon painters

bool _ArchPanel::_thumb(QPainter& pnt, const Value& fi, int w, int h) {
  const QPixmap img = _builtin_thumb(fi);
  // Nothing has been painted yet, so on false the caller can draw a symbol instead.
  if (img.isNull()) return false;
  // Fits the picture with 2 pixels free on either side and enlarges small ones too. In a 64 x 64
  // tile a 256 x 128 picture gets s = 60 / 256 and so becomes 60 x 30 at (2, 17).
  const double s = std::min((w - 4.0) / std::max(img.width(), 1), (h - 4.0) / std::max(img.height(), 1));
  const int dw = std::max(1, static_cast<int>(img.width() * s));
  const int dh = std::max(1, static_cast<int>(img.height() * s));
  pnt.drawPixmap(QRect((w - dw) >> 1, (h - dh) >> 1, dw, dh), img);
  pnt.setPen(QPen(QColor(0, 0, 0, 40), 0));
  pnt.setBrush(Qt::NoBrush);
  pnt.drawRect(0, 0, w - 1, h - 1);
  return true;
}

void _ArchPanel::_draw_part(QPainter& pnt, const Value& fi, int w, int h) {
  // A part of no positive size has no box to fit: the tile shows its text only.
  const std::optional<double> pw = pos_size(get(fi, "w")), pd = pos_size(get(fi, "d"));
  if (!pw || !pd) return;
  // In a 72 x 64 tile a 900 x 200 part gets min(60 / 900, 50 / 200) = 0.067 and comes out about 60
  // x 13 pixels.
  const double s = std::min((w - 12) / *pw, (h - 14) / *pd);
  // A tile no larger than the margins gives a scale of zero or below.
  if (!std::isfinite(s) || !(s > 0.0)) return;
  const R::BoundPainter* paint = R::_TOP().find(rec_text(fi, "kind").toStdString());
  if (!paint) return;
  pnt.save();
  try {
    pnt.translate(w / 2.0, h / 2.0 + 1);
    // From here on the painter works in the part's own units, with the origin at its centre.
    pnt.scale(s, s);
    (*paint)(pnt, -*pw / 2, -*pd / 2, *pw / 2, *pd / 2, *pw, *pd, colour_of(fi, "color"), colour_of(fi, "accent"));
  } catch (...) {
    // The caller goes on owning the painter when a symbol throws, so its state is put back before
    // the error travels on.
    pnt.restore();
    throw;
  }
  pnt.restore();
}

// Symbols are laid out in fixed pixels about the tile's centre, not to scale; the beam alone is 68
// wide, so a narrower tile cuts it off. Only the hole shapes follow the tile's size. A kind that
// matches no branch draws nothing.
void _ArchPanel::_draw_struct(QPainter& pnt, const Value& fi, int w, int h) {
  const QColor main = colour_of(fi, "color"), acc = colour_of(fi, "accent");
  const std::string k = rec_text(fi, "kind").toStdString();
  // darker(120) divides the brightness by 1.2; a pen of width 0 stays one pixel wide at any scale.
  auto pen = [&](int n) { pnt.setPen(QPen(acc.darker(n), 0)); };
  auto white_pen = [&](int alpha) { pnt.setPen(QPen(QColor(255, 255, 255, alpha), 0)); };
  auto line = [&](double x1, double y1, double x2, double y2) { pnt.drawLine(QPointF(x1, y1), QPointF(x2, y2)); };
  auto ring = [&](double r) { pnt.drawEllipse(QPointF(0, 0), r, r); };
  auto rect = [](double x, double y, double rw, double rh) { return QRectF(x, y, rw, rh); };
  auto fill_rect = [&](const QRectF& r) { pnt.fillRect(r, main); };
  // Angles grow clockwise on screen, as y points down.
  auto polar = [](double r, double deg) {
    const double a = deg * std::numbers::pi / 180.0;
    return QPointF(r * std::cos(a), r * std::sin(a));
  };
  auto radial = [&](double deg, double r0, double r1) { pnt.drawLine(polar(r0, deg), polar(r1, deg)); };

  pnt.save();
  pnt.translate(w / 2.0, h / 2.0);
  pnt.setRenderHint(QPainter::Antialiasing, true);
  pnt.setBrush(Qt::NoBrush);
  if (k == "pillar") {
    const QPainterPath p = R::_rr(-15, -15, 30, 30, 5);
    pnt.fillPath(p, main);
    pen(120);
    pnt.drawPath(p);
    line(0, -10, 0, 10);
    line(-10, 0, 10, 0);
  } else if (k == "pillar_round") {
    pnt.fillPath(R::_circ(0, 0, 16), main);
    pen(120);
    ring(16);
    ring(11);
    line(-16, 0, 16, 0);
    line(0, -16, 0, 16);
  } else if (k == "pillar_oct") {
    QPolygonF oct;
    // The half step of 22.5 degrees gives the octagon flat sides at the top, bottom, left and
    // right.
    for (int i = 0; i < 8; ++i) oct << polar(16, 22.5 + 45.0 * i);
    pen(120);
    pnt.setBrush(main);
    pnt.drawPolygon(oct);
    pnt.setBrush(Qt::NoBrush);
    pen(140);
    for (int i = 0; i < 4; ++i) pnt.drawLine(oct[i], oct[i + 4]);
  } else if (k == "pillar_deco") {
    const QPainterPath p = R::_rr(-16, -16, 32, 32, 6);
    pnt.fillPath(p, main);
    pen(120);
    pnt.drawPath(p);
    pen(140);
    ring(10);
    ring(6);
    // The point at 45 degrees on the ring of radius 10, about 7.07 on both axes, where the corner
    // lines start.
    const double o = 10 * std::sqrt(0.5);
    for (const auto& [sx, sy] : {std::pair{-1, -1}, {-1, 1}, {1, -1}, {1, 1}}) line(sx * o, sy * o, sx * 15.5, sy * 15.5);
  } else if (k == "beam") {
    fill_rect(rect(-34, -8, 68, 16));
    pen(120);
    pnt.drawRect(rect(-34, -8, 68, 16));
    line(-34, -8, 34, -8);
  } else if (k == "stair") {
    fill_rect(rect(-13, -22, 26, 44));
    pen(120);
    pnt.drawRect(rect(-13, -22, 26, 44));
    // Five lines cut the height of 44 into six steps of 7.33, the first at y = -14.67.
    for (int i = 1; i <= 5; ++i) {
      const double y = -22 + 44.0 * i / 6;
      line(-10, y, 10, y);
    }
  } else if (k == "stair_l" || k == "stair_u") {
    const bool u = k == "stair_u";
    std::vector<QRectF> parts{rect(-26, -24, 18, 36)};
    if (u) parts.push_back(rect(8, -24, 18, 36));
    parts.push_back(rect(-26, 12, 52, 12));
    // All parts are filled before the first outline, or a later fill would cover the edge it
    // shares with its neighbour.
    for (const QRectF& r : parts) fill_rect(r);
    pen(120);
    for (const QRectF& r : parts) pnt.drawRect(r);
    for (int i = 1; i <= 4; ++i) {
      const double y = -24 + 36.0 * i / 5;
      line(-22, y, -12, y);
      if (u) line(12, y, 22, y);
    }
    if (u) {
      line(0, -18, 0, 8);
    } else {
      // Treads of the L's lower run, 34 / 5 = 6.8 apart from x = -1.2 on; the U has a second
      // flight instead.
      for (int i = 1; i <= 4; ++i) {
        const double x = -8 + 34.0 * i / 5;
        line(x, 14, x, 22);
      }
      line(-17, 6, -17, -18);
    }
  } else if (k == "stair_spiral") {
    pnt.fillPath(R::_circ(0, 0, 22), main);
    pen(120);
    ring(22);
    for (int i = 0; i < 10; ++i) radial(36.0 * i, 6, 22);
    ring(6);
  } else if (k == "stair_curve") {
    const QPainterPath band = R::_arc_band_path(0, 0, 10, 24, 200, 380);
    pnt.fillPath(band, main);
    pen(120);
    pnt.drawPath(band);
    // The treads split the band's 180 degrees into steps of 22.5, the first at 222.5. A change to
    // the band's angles above has to be repeated here.
    for (int i = 1; i <= 7; ++i) radial(200 + 180.0 * i / 8, 10, 24);
  } else if (k == "steps") {
    fill_rect(rect(-26, -14, 52, 28));
    pen(120);
    pnt.drawRect(rect(-26, -14, 52, 28));
    for (int i = 1; i <= 2; ++i) {
      const double y = -14 + 28.0 * i / 3;
      line(-22, y, 22, y);
    }
    line(0, 10, 0, -10);
  } else if (k == "smoke_duct") {
    const QPainterPath p = R::_rr(-13, -13, 26, 26, 8);
    pnt.fillPath(p, main);
    pen(120);
    pnt.drawPath(p);
    ring(7);
  } else if (k == "floor_hole") {
    QPen dash(acc.darker(120), 0);
    dash.setStyle(Qt::DashLine);
    pnt.setPen(dash);
    pnt.drawRect(rect(-16, -16, 32, 32));
    pen(150);
    line(-16, -16, 16, 16);
    line(16, -16, -16, 16);
  } else if (k == "pipe_cover" || k == "bay_seat" || k == "niche") {
    // A corner radius of 15 on a 30 x 30 square makes the pipe cover a full circle.
    const QPainterPath p = k == "pipe_cover" ? R::_rr(-15, -15, 30, 30, 15)
                           : k == "bay_seat" ? R::_rr(-30, -12, 60, 24, 5)
                                             : R::_rr(-24, -12, 48, 24, 3);
    pnt.fillPath(p, main);
    pen(k == "niche" ? 130 : 120);
    pnt.drawPath(p);
    if (k == "pipe_cover") {
      white_pen(190);
      line(0, -11, 0, 11);
    } else if (k == "bay_seat") {
      white_pen(200);
      line(-26, -2, 26, -2);
    } else {
      white_pen(170);
      line(-20, 0, 20, 0);
    }
  } else if (D::has(D::SLAB_PART_KINDS(), k)) {
    const double bw = num::float_or(get(fi, "w"), 0.0), bd = num::float_or(get(fi, "d"), 0.0);
    // Only the proportion of the record counts: 600 by 3000 gives 26, a wide or square board 16.
    // Missing sizes read as 0 and 0 and so give 16 too.
    const double bh = bw >= bd ? 16 : 26;
    fill_rect(rect(-30, -bh / 2, 60, bh));
    pen(120);
    pnt.drawRect(rect(-30, -bh / 2, 60, bh));
    const bool pc = k == "slab_pc";
    QPen seam(acc.darker(160), 0);
    seam.setStyle(pc ? Qt::DashLine : Qt::SolidLine);
    pnt.setPen(seam);
    // Seams as fractions of the height: with bh = 16 those of slab_pc lie at y = -1.92 and 1.92,
    // the others at -3.2, 0 and 3.2.
    for (double f : pc ? std::vector<double>{0.38, 0.62} : std::vector<double>{0.3, 0.5, 0.7}) {
      const double y = -bh / 2 + bh * f;
      line(-26, y, 26, y);
    }
  } else if (k.rfind("hole_", 0) == 0) {
    const std::string shape = D::hole_shape_kind(Value(k));
    // In a 72 x 50 tile s is 31, so a rectangular hole is 31 x 20.5; the inner outline keeps that
    // proportion at 0.62 of the size.
    const double s = std::min(w, h) * 0.62;
    const double od = shape == "rect" ? s * 0.66 : s;
    const QPainterPath outer = ring_path(G::hole_outline(shape, s, od));
    const QPainterPath inner = ring_path(G::hole_outline(shape, s * 0.62, od * 0.62));
    pnt.setPen(Qt::NoPen);
    pnt.fillPath(outer, main);
    // Laid over the outer shape, which was filled whole, so that only a rim of the main colour
    // stays visible.
    pnt.fillPath(inner, QColor(52, 47, 41));
    pnt.setBrush(Qt::NoBrush);
    pen(115);
    pnt.drawPath(outer);
    pnt.drawPath(inner);
  }
  pnt.restore();
}

}  // namespace orvu::mainwin
