// A furnished flat painted as the canvas paints it at every wheel notch, from
// the widest view to the closest: tiny models (switches, sockets) shrink to a
// pixel or less there and must neither stop the paint nor vanish while larger.

#include "autogen/whole_house.h"
#include "canvas/canvas.h"
#include "data/furniture.h"
#include "models/project.h"
#include "models/records.h"
#include "render/model_plan.h"
#include "sample/demo.h"

#include <QApplication>
#include <QImage>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

namespace M = orvu::models;
namespace C = orvu::canvas;
namespace D = orvu::data;
namespace A = orvu::autogen;

// One wheel notch at the widget's centre.
void notch(C::Canvas& c, int dir) {
  const QPointF at(c.width() / 2.0, c.height() / 2.0);
  QWheelEvent e(at, c.mapToGlobal(at), QPoint(), QPoint(0, 120 * dir), Qt::NoButton, Qt::NoModifier,
                Qt::NoScrollPhase, false);
  QApplication::sendEvent(&c, &e);
}

QImage frame(C::Canvas& c) {
  QImage img(c.size(), QImage::Format_ARGB32);
  img.fill(Qt::black);
  c.render(&img);
  return img;
}

TEST(CanvasZoomPaint, FittedOutFlatAtEveryWheelNotch) {
  M::Project project = orvu::sample::make_demo();
  project.furnitures().clear();
  A::apply_plan(project, A::plan_for(project), true);
  // The fit-out sets small models on the walls: the switches and sockets
  // whose silhouettes shrink below a pixel first.
  int tiny = 0;
  for (const auto& f : project.furnitures()) {
    const D::RecordPtr fi = D::furniture(f->key);
    if (orvu::text_of(orvu::get(*fi, "kind")) == "model" && !orvu::render::_model_sil(*fi).isNull() &&
        D::default_dims(f->key)[1] < 30)
      ++tiny;
  }
  ASSERT_GT(tiny, 0) << "no tiny model placed: is the built-in library baked?";

  C::Canvas canvas(project);
  canvas.setAttribute(Qt::WA_DontShowOnScreen);
  canvas.resize(1366, 768 - 120);
  canvas.show_diag = false;
  canvas.auto_fit();
  // Out to the widest view, then painted at every notch in to the closest;
  // the furniture shows while the whole flat, 12 m across, is in view and
  // more than a few pixels across.
  for (double last = -1; last != canvas.k;) {
    last = canvas.k;
    notch(canvas, -1);
  }
  int frames = 0;
  for (double last = -1; last != canvas.k; ++frames) {
    last = canvas.k;
    SCOPED_TRACE("k " + std::to_string(canvas.k));
    canvas.hide_furn = false;
    const QImage with = frame(canvas);
    canvas.hide_furn = true;
    const QImage without = frame(canvas);
    canvas.hide_furn = false;
    const double across = canvas.k * 12000;
    if (across > 40 && across < canvas.width()) EXPECT_NE(with, without);
    // Where the switches are under a pixel deep, the view moved by quarter
    // pixels too: which rows a thin image reaches depends on the phase.
    if (canvas.k * 14 < 1) {
      const double ox = canvas.ox, oy = canvas.oy;
      for (int i = 1; i < 4; ++i) {
        canvas.ox = ox + i / 4.0;
        canvas.oy = oy + i / 4.0;
        (void)frame(canvas);
      }
      canvas.ox = ox;
      canvas.oy = oy;
    }
    notch(canvas, 1);
  }
  EXPECT_GT(frames, 30);
}

}  // namespace
