/*
 * Paints pattern tiles from translucent marks. _tile prepares the image and painter and runs a
 * pattern, which can call _fiber and _spots with inks from _dark and _light. The passes share one
 * Rnd, so adding, dropping or reordering a draw changes what is painted after it.
 */
#include "furmat/tile.h"

#include <QPen>
#include <QRadialGradient>

namespace orvu::furmat {

QColor _dark(double a) { return QColor(38, 30, 24, int(255 * a)); }
QColor _light(double a) { return QColor(255, 255, 255, int(255 * a)); }

void _fiber(QPainter& p, Rnd& rnd, int n, double alpha, bool vertical, double bow) {
  for (int i = 0; i < n; ++i) {
    const double t = rnd.uniform(0, SIZE);
    const double u = rnd.random();
    // Either ink takes one more draw, so the count per fibre stays at five whichever is chosen.
    const QColor col = u < 0.7 ? _dark(alpha * rnd.uniform(0.5, 1.0)) : _light(alpha * rnd.uniform(0.4, 0.9));
    const double width = rnd.uniform(0.7, 1.8);
    p.setPen(QPen(col, width));
    const double d = rnd.uniform(-bow, bow);
    if (vertical)
      p.drawLine(int(t), -4, int(t + d), SIZE + 4);
    else
      p.drawLine(-4, int(t), SIZE + 4, int(t + d));
  }
}

void _spots(QPainter& p, Rnd& rnd, int n, double rmin, double rmax, double alpha, bool dark, double stretch) {
  p.setPen(Qt::NoPen);
  const QColor c = dark ? _dark(alpha) : _light(alpha);
  QColor clear = c;
  // The same colour at zero alpha, so a spot fades out without a shift in tint.
  clear.setAlpha(0);
  for (int i = 0; i < n; ++i) {
    const double x = rnd.uniform(0, SIZE);
    const double y = rnd.uniform(0, SIZE);
    const double r = rnd.uniform(rmin, rmax);
    QRadialGradient g(QPointF(x, y), r);
    g.setColorAt(0.0, c);
    g.setColorAt(1.0, clear);
    QBrush brush(g);
    // The fall-off stretches with the ellipse, about the spot's centre.
    if (stretch != 1.0)
      brush.setTransform(QTransform().translate(x, y).scale(stretch, 1.0).translate(-x, -y));
    p.setBrush(brush);
    p.drawEllipse(int(x - r * stretch), int(y - r), int(2 * r * stretch), int(2 * r));
  }
}

QImage _tile(Pattern draw, Rnd& rnd, const char* base) {
  QImage img(SIZE, SIZE, QImage::Format_RGB32);
  img.fill(QColor(base));
  QPainter p(&img);
  p.setRenderHint(QPainter::Antialiasing, true);
  for (const int dx : {-SIZE, 0, SIZE})
    for (const int dy : {-SIZE, 0, SIZE}) {
      // Restoring undoes the shift and any pen or brush the pattern set; otherwise the offsets
      // would add up from pass to pass.
      p.save();
      p.translate(double(dx), double(dy));
      draw(p, rnd);
      p.restore();
    }
  p.end();
  return img;
}

}  // namespace orvu::furmat
