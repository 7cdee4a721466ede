#pragma once
// Rendering and pixel helpers shared by the small-widget tests.

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cstdlib>

namespace widgets_test {

// The widget as it would show, on `bg` (transparent: only what it draws itself).
inline QImage render(QWidget& w, QColor bg = Qt::white, bool with_background = true) {
  QImage img(w.size(), QImage::Format_ARGB32);
  img.fill(bg);
  QWidget::RenderFlags flags = QWidget::DrawChildren;
  if (with_background) flags |= QWidget::DrawWindowBackground;
  w.render(&img, QPoint(), QRegion(), flags);
  return img;
}

inline bool near(const QColor& a, const QColor& b, int tol) {
  return std::abs(a.red() - b.red()) <= tol && std::abs(a.green() - b.green()) <= tol &&
         std::abs(a.blue() - b.blue()) <= tol;
}

// Opaque-enough pixels in `r` within `tol` of `colour`.
inline int count_near(const QImage& img, const QRect& r, const QColor& colour, int tol) {
  int n = 0;
  const QRect box = r & img.rect();
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (img.pixelColor(x, y).alpha() > 128 && near(img.pixelColor(x, y), colour, tol)) ++n;
  return n;
}

// Bounds of the pixels in `r` that differ from `bg` by more than `tol`.
inline QRect ink_bounds(const QImage& img, const QRect& r, const QColor& bg, int tol = 40) {
  QRect out;
  const QRect box = r & img.rect();
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x)
      if (!near(img.pixelColor(x, y), bg, tol)) out |= QRect(x, y, 1, 1);
  return out;
}

inline void settle() { QCoreApplication::processEvents(); }

}  // namespace widgets_test
