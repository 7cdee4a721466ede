#pragma once
// The overlay painters' fixture: the small plan of canvas_fixture.h without
// its item, painted onto a transparent image and read back by colour.

#include "canvas_fixture.h"

#include "data/model_library.h"

#include <QImage>
#include <QPainter>

#include <cmath>

namespace orvu::testing {

class OvlTest : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    project.furnitures().clear();
    canvas->_user_view = true;
    data::reset_model_registry();
  }
  void TearDown() override { data::reset_model_registry(); }

  QImage blank() const {
    QImage img(canvas->width(), canvas->height(), QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    return img;
  }

  // Pixels near `col` (RGB within 30, alpha above 60) inside a world box.
  int ink(const QImage& img, const QColor& col, geom::Point a, geom::Point b) const {
    const QRect r = QRectF(canvas->w2s(a), canvas->w2s(b)).normalized().toAlignedRect().intersected(img.rect());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x) {
        const QColor c = img.pixelColor(x, y);
        n += c.alpha() > 60 && std::abs(c.red() - col.red()) + std::abs(c.green() - col.green()) +
                                       std::abs(c.blue() - col.blue()) <
                                   30;
      }
    return n;
  }

  // Screen box of every pixel near `col`; empty when there is none.
  QRect ink_box(const QImage& img, const QColor& col) const {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor c = img.pixelColor(x, y);
        if (c.alpha() > 60 && std::abs(c.red() - col.red()) + std::abs(c.green() - col.green()) +
                                      std::abs(c.blue() - col.blue()) <
                                  30)
          box |= QRect(x, y, 1, 1);
      }
    return box;
  }
};

}  // namespace orvu::testing
