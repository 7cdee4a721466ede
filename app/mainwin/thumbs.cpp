#include "mainwin/thumbs.h"

#include "base/files.h"
#include "base/num.h"
#include "canvas/canvas.h"
#include "data/model_library.h"
#include "data/user_index.h"
#include "mainwin/tool_host.h"
#include "render/symbols.h"

#include <QColor>
#include <QFileInfo>
#include <QPainter>
#include <QPen>
#include <QPixmap>
#include <QRect>
#include <QRectF>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>

namespace orvu::mainwin {

namespace R = orvu::render;
namespace D = orvu::data;

namespace {

// The thumbnail image of the entry, or a null pixmap. Only a regular file of
// bounded size is read; one that is no image counts as absent.
QPixmap thumbnail(const Value& fi) {
  const std::string path = D::record_thumb_path(fi);
  if (path.empty() || !QFileInfo::exists(QString::fromStdString(path))) return {};
  QPixmap pix;
  try {
    const std::string bytes = files::read_file(QString::fromStdString(path));
    pix.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<uint>(bytes.size()));
  } catch (const std::exception&) {
    return {};
  }
  return pix;
}

// A size in mm of the entry: the default when missing, zero, negative, not a
// finite number or not a number at all.
double size_mm(const Value& v, double fallback) {
  if (v.is_boolean()) return fallback;
  const std::optional<double> x = num::to_float(v);
  return x && std::isfinite(*x) && *x > 0.0 ? *x : fallback;
}

int floor_div2(int a) { return a >= 0 ? a / 2 : -((1 - a) / 2); }

// Fits the image, keeping its aspect ratio, into the tile less 2 px on every
// side, and frames the whole tile faintly.
void draw_thumbnail(QPainter& pnt, const QPixmap& img, int w, int h) {
  const double s = std::min((w - 4.0) / std::max(img.width(), 1), (h - 4.0) / std::max(img.height(), 1));
  const int tw = std::max(1, static_cast<int>(img.width() * s));
  const int th = std::max(1, static_cast<int>(img.height() * s));
  pnt.drawPixmap(QRect(floor_div2(w - tw), floor_div2(h - th), tw, th), img);
  pnt.setPen(QPen(QColor(0, 0, 0, 40), 0));
  pnt.setBrush(Qt::NoBrush);
  pnt.drawRect(0, 0, w - 1, h - 1);
}

// The plan symbol at the entry's size, centred 1 px below the tile's centre
// with at least 4 px free left and right and 7 px top and bottom.
void draw_symbol(QPainter& pnt, const Value& fi, int w, int h) {
  const double mw = size_mm(get(fi, "w"), 800.0);
  const double md = size_mm(get(fi, "d"), 600.0);
  const double s = std::min((w - 8.0) / std::max(mw, 1e-06), (h - 14.0) / std::max(md, 1e-06));
  if (!(s > 0.0) || !std::isfinite(s)) return;  // a tile too small for any symbol
  pnt.save();
  try {
    pnt.translate(w / 2.0, h / 2.0 + 1);
    pnt.scale(s, s);
    R::_top_detail(pnt, fi, mw, md);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "[tiles] %s\n", e.what());
  }
  pnt.restore();
}

}  // namespace

void _draw_model_legend(QPainter& pnt, const Value& fi, int w, int h) {
  if (w <= 0 || h <= 0) return;
  const QPixmap img = thumbnail(fi);
  if (!img.isNull())
    draw_thumbnail(pnt, img, w, h);
  else
    draw_symbol(pnt, fi, w, h);
}

void _place_model(ToolHost& win, const std::string& key, const Value& fi) {
  warm_model_sil(fi);
  std::string model;
  const Value& path = get(fi, "path");
  if (!truthy(get(fi, "builtin")) && path.is_string()) model = path.get<std::string>();
  win.canvas().place_furniture_mode(key, model);
}

void _style_chip(QPainter& pnt, const Value& st, int w, int h, int pad) {
  const Value& cols = get(st, "preview");
  if (!cols.is_array() || cols.empty() || w <= 0) return;  // nothing to show
  const double bw = static_cast<double>(w) / static_cast<double>(cols.size());
  const double bh = std::max(1.0, static_cast<double>(h) - 2.0 * pad);
  pnt.setPen(Qt::NoPen);
  for (std::size_t i = 0; i < cols.size(); ++i) {
    const QColor c =
        cols[i].is_string() ? QColor(QString::fromStdString(cols[i].get<std::string>())) : QColor();
    if (!c.isValid()) continue;  // a band of no colour stays clear
    pnt.setBrush(c);
    pnt.drawRect(QRectF(static_cast<double>(i) * bw, pad, bw, bh));
  }
}

}  // namespace orvu::mainwin
