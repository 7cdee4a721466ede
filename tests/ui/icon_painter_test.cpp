/*
 * Paints icons and their building blocks on transparent canvases and compares colours at chosen
 * points. Drawing runs inside the callback given to _mk_pix, and the finished pixmap is converted
 * to ARGB32 before it is read. Most shapes are probed at 240 px, where the 24-unit design grid
 * maps to ten pixels per unit, so grid coordinates can be used directly through at. Further tests
 * check what the drawing code leaves behind in the painter, because callers go on drawing with it.
 */
#include "mainwin/icon_canvas.h"
#include "mainwin/icon_painter.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

namespace mw = orvu::mainwin;

namespace {

QImage argb(const QPixmap& pix) { return pix.toImage().convertToFormat(QImage::Format_ARGB32); }

// The icon painted alone on a transparent canvas; at 240 px one design unit is 10 px.
QImage icon_image(const QString& kind, int w = 240, int h = 240, bool dark = false) {
  return argb(mw::_mk_pix(w, h, [&](QPainter& p, int cw, int ch) { mw::_draw_icon(p, kind, cw, ch, dark); }));
}

// Colour at a design-grid point of a 240 px icon.
QColor at(const QImage& img, double gx, double gy) { return img.pixelColor(int(gx * 10), int(gy * 10)); }

// Looks at alpha alone and stops at the first visible pixel. An image without pixels also counts
// as blank.
bool blank(const QImage& img) {
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (qAlpha(img.pixel(x, y)) != 0) return false;
  return true;
}

QColor col(const char* hex) { return QColor(QLatin1String(hex)); }

}  // namespace

TEST(IconCanvas, MakesTransparentCanvasOfAskedSizeWithAntialiasing) {
  // The start values of -1 and false cannot pass for real results, so the checks below also prove
  // that the callback ran.
  int seen_w = -1, seen_h = -1;
  bool aa = false;
  const QPixmap pix = mw::_mk_pix(17, 9, [&](QPainter& p, int w, int h) {
    seen_w = w;
    seen_h = h;
    aa = p.testRenderHint(QPainter::Antialiasing);
  });
  EXPECT_EQ(pix.size(), QSize(17, 9));
  EXPECT_EQ(seen_w, 17);
  EXPECT_EQ(seen_h, 9);
  EXPECT_TRUE(aa);
  EXPECT_TRUE(pix.hasAlphaChannel());
  EXPECT_TRUE(blank(argb(pix)));

  // An empty or negative size gives an empty pixmap without an inactive painter to draw on.
  bool called = false;
  EXPECT_TRUE(mw::_mk_pix(0, 10, [&](QPainter&, int, int) { called = true; }).isNull());
  EXPECT_TRUE(mw::_mk_pix(-5, -5, [&](QPainter&, int, int) { called = true; }).isNull());
  EXPECT_FALSE(called);
}

TEST(IconCanvas, PenRoundAndPalette) {
  // The second pen is given an invalid colour, which must fall back to the same ink as the default
  // pen.
  for (const QPen& pen : {mw::_icon_pen(), mw::_icon_pen(2.0, QColor(QString()))}) {
    EXPECT_EQ(pen.color(), col("#2F3540"));
    EXPECT_DOUBLE_EQ(pen.widthF(), 2.0);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    EXPECT_EQ(pen.capStyle(), Qt::RoundCap);
    EXPECT_EQ(pen.joinStyle(), Qt::RoundJoin);
  }
  EXPECT_EQ(mw::_icon_pen(1.4, col(mw::ICON_ACCENT)).color(), col("#E9603B"));

  const QPainterPath square = mw::_icon_round(2, 3, 10, 6, 0);
  EXPECT_TRUE(square.contains(QPointF(2.05, 3.05)));
  EXPECT_EQ(square.boundingRect(), QRectF(2, 3, 10, 6));
  // With radius 2 the corner circle is centred on (4, 5). The probe is 1.95 away on both axes,
  // about 2.76 in all, so it falls in the cut-off corner that radius 0 keeps.
  EXPECT_FALSE(mw::_icon_round(2, 3, 10, 6, 2).contains(QPointF(2.05, 3.05)));

  const std::pair<const char*, const char*> palette[] = {
      {mw::ICON_INK, "#2F3540"},    {mw::ICON_SOFT, "#96A0AC"},  {mw::ICON_FILL, "#E9EDF2"},
      {mw::ICON_ACCENT, "#E9603B"}, {mw::ICON_INK_D, "#E8EAED"}, {mw::ICON_SOFT_D, "#98A0A8"},
      {mw::ICON_FILL_D, "#4A5058"}};
  // Compares the text of the constants, since equal string literals need not share an address.
  for (const auto& [got, want] : palette) EXPECT_STREQ(got, want);
}

TEST(IconCanvas, ArrowPointsAlongItsAngleAndLeavesNoPen) {
  // Tip (12, 12), size 4: the base lies 4 units behind the tip, 4.4 wide.
  struct Case {
    // In degrees, turning clockwise on screen because y grows downwards: 0 points right, 90 down,
    // 180 left and -90 up.
    double angle;
    // Probes along the arrow's axis. For angle 0 the body spans x = 8 to 12, so 10 is inside, 7.5
    // is behind the base and 12.6 is past the tip.
    QPointF inside, behind_base, past_tip;
  };
  const Case cases[] = {{0, {10, 12}, {7.5, 12}, {12.6, 12}},
                        {90, {12, 10}, {12, 7.5}, {12, 12.6}},
                        {180, {14, 12}, {16.5, 12}, {11.4, 12}},
                        {-90, {12, 14}, {12, 16.5}, {12, 11.4}}};
  for (const Case& c : cases) {
    const QImage img = argb(mw::_mk_pix(240, 240, [&](QPainter& p, int, int) {
      p.scale(10, 10);
      mw::_icon_arrow(p, QPointF(12, 12), c.angle, 4, col(mw::ICON_ACCENT));
      // The arrow leaves the painter without a pen, so a caller that draws lines afterwards must
      // set one again.
      EXPECT_EQ(p.pen().style(), Qt::NoPen);
      p.drawLine(QPointF(0, 1), QPointF(24, 1));  // no pen of its own: must not show
    }));
    SCOPED_TRACE(c.angle);
    EXPECT_EQ(at(img, c.inside.x(), c.inside.y()), col(mw::ICON_ACCENT));
    EXPECT_EQ(qAlpha(img.pixel(int(c.behind_base.x() * 10), int(c.behind_base.y() * 10))), 0);
    EXPECT_EQ(qAlpha(img.pixel(int(c.past_tip.x() * 10), int(c.past_tip.y() * 10))), 0);
    // This pixel lies on the line drawn at y = 1 after the arrow, and would be coloured if a pen
    // were still active.
    EXPECT_EQ(qAlpha(img.pixel(120, 10)), 0);
  }
}

TEST(IconCanvas, StarHasFourLongPointsAndNarrowDiagonals) {
  const QImage img = argb(mw::_mk_pix(240, 240, [](QPainter& p, int, int) {
    p.scale(10, 10);
    mw::_icon_star(p, 12, 12, 10, col(mw::ICON_ACCENT));
  }));
  // The probes stand 9 units from the centre of a star of size 10, just short of its tips.
  for (const QPointF& near_point : {QPointF(12, 3), QPointF(21, 12), QPointF(12, 21), QPointF(3, 12)})
    EXPECT_EQ(at(img, near_point.x(), near_point.y()), col(mw::ICON_ACCENT));
  // The inner corners sit at 3.8 units on the diagonals: 5 units out is outside.
  for (const QPointF& diag : {QPointF(15.6, 8.4), QPointF(8.4, 15.6)})
    EXPECT_EQ(qAlpha(at(img, diag.x(), diag.y()).rgba()), 0);
  EXPECT_EQ(at(img, 12, 12), col(mw::ICON_ACCENT));
}

TEST(IconPainter, KindsThatNameNoIconDrawNothingAndRestoreThePainter) {
  // The names cover wrong case, unknown words, a side count of one, a negative, a fraction, a
  // suffix that is no number, and a count too large for 32 bits.
  for (const char* kind :
       {"", "Wall", "nope", "WALL", "poly1", "poly-3", "polyx", "poly3.5", "poly99999999999"}) {
    SCOPED_TRACE(kind);
    const QImage img = argb(mw::_mk_pix(48, 48, [&](QPainter& p, int w, int h) {
      // Pen, brush and offset all differ from a new painter's defaults, so resetting to defaults
      // instead of restoring the caller's state would fail the checks after the call.
      const QPen pen(Qt::red, 3);
      p.setPen(pen);
      p.setBrush(Qt::green);
      p.translate(2, 3);
      mw::_draw_icon(p, QString::fromUtf8(kind), w, h);
      EXPECT_EQ(p.pen(), pen);
      EXPECT_EQ(p.brush(), QBrush(Qt::green));
      EXPECT_EQ(p.transform(), QTransform::fromTranslate(2, 3));
      EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
    }));
    EXPECT_TRUE(blank(img));
  }
}

TEST(IconPainter, PaletteRolesFollowTheDarkFlagAccentStays) {
  for (const bool dark : {false, true}) {
    SCOPED_TRACE(dark);
    const QImage wall = icon_image("wall", 240, 240, dark);
    // The three wall probes read one palette role each: fill in the middle, ink on the outline and
    // the soft tone at the left.
    EXPECT_EQ(at(wall, 12, 12), col(dark ? mw::ICON_FILL_D : mw::ICON_FILL));
    EXPECT_EQ(at(wall, 12, 8.6), col(dark ? mw::ICON_INK_D : mw::ICON_INK));
    EXPECT_EQ(at(wall, 2.7, 12), col(dark ? mw::ICON_SOFT_D : mw::ICON_SOFT));

    EXPECT_EQ(at(icon_image("roof", 240, 240, dark), 12, 9), col(mw::ICON_ACCENT));
    EXPECT_EQ(at(icon_image("door", 240, 240, dark), 12.1, 14.9), col(mw::ICON_ACCENT));
    EXPECT_EQ(at(icon_image("license", 240, 240, dark), 17.2, 19.8), col(mw::ICON_ACCENT));
    // The tick of "license" is white in both palettes.
    EXPECT_EQ(at(icon_image("license", 240, 240, dark), 16.8, 18.4), QColor(Qt::white));
  }
}

TEST(IconPainter, GridMapsOntoTheSmallerSideAtTheOrigin) {
  // 48 x 24: scale 1, the right half stays empty.
  const QImage wide = icon_image("grid", 48, 24);
  EXPECT_TRUE(blank(wide.copy(24, 0, 24, 24)));
  // Equality with the 24 px icon also rules out centring, which would have shifted the drawing to
  // x = 12.
  EXPECT_EQ(wide.copy(0, 0, 24, 24), icon_image("grid", 24, 24));
  EXPECT_FALSE(blank(wide));
  // The same icon at 240 x 240 is the 24 px one scaled by ten.
  EXPECT_EQ(at(icon_image("grid"), 4.0, 12.0), col(mw::ICON_INK));
  EXPECT_EQ(qAlpha(icon_image("grid").pixel(120, 120)), 0);
}

TEST(IconPainter, PolygonKinds) {
  const QImage circle = icon_image("poly");
  // These names all mean a circle, and zero sides is one of them, while poly1 is rejected and
  // poly2 is the smallest count drawn as a polygon.
  for (const char* same : {"polyc", "polycircle", "poly0"}) EXPECT_EQ(icon_image(same), circle) << same;
  EXPECT_EQ(at(circle, 12, 12), col(mw::ICON_ACCENT));  // the marked diameter
  EXPECT_EQ(at(circle, 12, 8), col(mw::ICON_FILL));

  // Triangle: apex down; the marked edge runs from the apex to (5.418, 8.2).
  const QImage tri = icon_image("poly3");
  // The corners lie on a circle of radius 7.6 around (12, 12): 12 - 7.6 * cos 30° = 5.418 and 12 -
  // 7.6 / 2 = 8.2. The probe is the midpoint of that edge, about (8.71, 13.9).
  EXPECT_EQ(at(tri, (12 + 5.418) / 2, (19.6 + 8.2) / 2), col(mw::ICON_ACCENT));
  EXPECT_EQ(at(tri, 12, 12), col(mw::ICON_FILL));
  // The flat top edge is at y = 8.2, so this point is above the triangle though still inside the
  // circle through its corners.
  EXPECT_EQ(qAlpha(at(tri, 12, 6.5).rgba()), 0);
  // Hexagon: the marked edge is the flat top.
  const QImage hex = icon_image("poly6");
  // A flat side of the hexagon is 7.6 * cos 30° = 6.582 from the centre, which puts the top edge
  // at 5.418 and the bottom one at 18.582.
  EXPECT_EQ(at(hex, 12, 5.418), col(mw::ICON_ACCENT));
  EXPECT_EQ(at(hex, 12, 18.582), col(mw::ICON_INK));
  // Two sides: the degenerate polygon lies under its marked edge.
  const QImage two = icon_image("poly2");
  EXPECT_EQ(at(two, 12, 12), col(mw::ICON_ACCENT));
  EXPECT_EQ(qAlpha(at(two, 9, 14).rgba()), 0);
  for (const char* n : {"poly4", "poly5", "poly8", "poly12"}) EXPECT_NE(icon_image(n), circle) << n;
}

TEST(IconPainter, UnlinkErasesABandThroughWhatWasThere) {
  const auto with_background = [](const QString& kind) {
    return argb(mw::_mk_pix(240, 240, [&](QPainter& p, int w, int h) {
      // The opaque background tells erasing from not painting: an erased pixel ends with alpha 0,
      // while an untouched one stays yellow.
      p.fillRect(0, 0, w, h, Qt::yellow);
      mw::_draw_icon(p, kind, w, h);
      // Erasing needs another composition mode, and if it leaked out, whatever the caller draws
      // next would be affected.
      EXPECT_EQ(p.compositionMode(), QPainter::CompositionMode_SourceOver);
    }));
  };
  const QImage link = with_background("link");
  const QImage unlink = with_background("unlink");
  EXPECT_EQ(at(link, 9.23, 12.0), col(mw::ICON_INK));
  EXPECT_EQ(at(link, 8.2, 18.0), col(mw::ICON_INK));
  // Apart from the gap, the unlinked icon also shows its links in the soft tone where the linked
  // one uses ink.
  EXPECT_EQ(at(unlink, 8.2, 18.0), col(mw::ICON_SOFT));
  for (const double x : {5.0, 9.23, 12.0, 14.77, 19.0}) EXPECT_EQ(qAlpha(at(unlink, x, 12.0).rgba()), 0) << x;
  EXPECT_EQ(at(unlink, 2.0, 12.0), QColor(Qt::yellow));   // outside the band's ends
  EXPECT_EQ(at(unlink, 12.0, 16.0), QColor(Qt::yellow));  // inside the lower link, below the band
}

TEST(IconPainter, UndoAndRedoShareTheArcAndMirrorTheHead) {
  const QImage undo = icon_image("undo"), redo = icon_image("redo");
  EXPECT_EQ(at(undo, 12, 6.6), col(mw::ICON_INK));
  EXPECT_EQ(at(redo, 12, 6.6), col(mw::ICON_INK));
  // The arrowheads sit at x = 4 and x = 20, mirror images about the centre line at 12. The undo
  // icon must be empty at the redo position, so a head drawn on both ends would fail.
  EXPECT_EQ(at(undo, 4.0, 12.0), col(mw::ICON_ACCENT));
  EXPECT_EQ(qAlpha(at(undo, 20.0, 12.0).rgba()), 0);
  EXPECT_EQ(at(redo, 20.0, 12.0), col(mw::ICON_ACCENT));
}

TEST(IconPainter, FloorOutlinesOnlyTheTopLayerInAccent) {
  const QImage img = icon_image("floor");
  EXPECT_EQ(at(img, 12.0, 4.6), col(mw::ICON_ACCENT));
  EXPECT_EQ(at(img, 12.0, 7.6), col(mw::ICON_FILL));
  EXPECT_EQ(at(img, 12.0, 20.6), col(mw::ICON_INK));
  // Just above the lowest ink line the canvas shows through, so the fill seen in the top layer
  // does not reach down here.
  EXPECT_EQ(qAlpha(at(img, 12.0, 17.6).rgba()), 0);
}
