#pragma once
// The one canvas maker of the window, the icon palette and the small drawing
// primitives of the vector icon painter. Every icon and small picture of the
// window is painted in code through these; nothing is cached.

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPointF>

#include <functional>

class QPainter;

namespace orvu::mainwin {

// Icon palette: light set, dark set, and one accent shared by both.
inline constexpr char ICON_INK[] = "#2F3540";
inline constexpr char ICON_SOFT[] = "#96A0AC";
inline constexpr char ICON_FILL[] = "#E9EDF2";
inline constexpr char ICON_ACCENT[] = "#E9603B";
inline constexpr char ICON_INK_D[] = "#E8EAED";
inline constexpr char ICON_SOFT_D[] = "#98A0A8";
inline constexpr char ICON_FILL_D[] = "#4A5058";

// Largest edge of a canvas; larger requests are clamped.
inline constexpr int PIX_MAX = 16384;

// Painting callback: the painter open on the new pixmap and its width and height.
using PixPaint = std::function<void(QPainter& painter, int w, int h)>;

// A transparent w x h pixmap painted by `draw` with antialiasing on. Sizes are
// clamped to 0..PIX_MAX; an empty canvas is returned unpainted.
QPixmap _mk_pix(int w, int h, const PixPaint& draw);

// Solid pen with round caps and joins; an invalid colour means ICON_INK.
QPen _icon_pen(double width = 2.0, const QColor& color = QColor());

// Path of one rounded rectangle with absolute corner radius r.
QPainterPath _icon_round(double x, double y, double w, double h, double r);

// Filled triangular arrow head with its point at `tip`, pointing along
// angle_deg (0 right, 90 down); `size` long, 1.1 x size wide. Leaves the
// painter with no pen and the colour as brush.
void _icon_arrow(QPainter& pnt, QPointF tip, double angle_deg, double size, const QColor& color);

// Filled four-pointed star, points up/right/down/left; inner corners at
// inner x r on the diagonals. Leaves the painter with no pen and the colour as brush.
void _icon_star(QPainter& pnt, double cx, double cy, double r, const QColor& color, double inner = 0.38);

}  // namespace orvu::mainwin
