// Least symbol tables: the lamp models and their plainest marks.

#include "render/symbol_tables.h"

#include <QPainter>
#include <QPen>

namespace orvu::render {

namespace {

const QColor MARK(70, 72, 80);

}  // namespace

// The pen and the empty brush stay set on return, and the floor lamp and chandelier marks draw
// their further strokes with them.
void _plan_lamp_round(QPainter& painter, double w, double d, const Value&) {
  // Width 0 makes a cosmetic pen, one device pixel wide at any plan scale.
  painter.setPen(QPen(MARK, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(QPointF(0, 0), w / 2, d / 2);
}

void _plan_lamp_floor(QPainter& painter, double w, double d, const Value& opt) {
  _plan_lamp_round(painter, w, d, opt);
  // Radii are a third of the outer ones: a 600 wide box gives 300 outside and 100 here.
  painter.drawEllipse(QPointF(0, 0), w / 6, d / 6);
}

void _plan_chandelier(QPainter& painter, double w, double d, const Value& opt) {
  _plan_lamp_round(painter, w, d, opt);
  // Both lines run through the origin and end on the ellipse, whose radii are also w / 2 and d /
  // 2.
  painter.drawLine(QPointF(-w / 2, 0), QPointF(w / 2, 0));
  painter.drawLine(QPointF(0, -d / 2), QPointF(0, d / 2));
}

void _plan_lantern(QPainter& painter, double w, double d, const Value&) {
  painter.setPen(QPen(MARK, 0));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(-w / 2, -d / 2, w, d));
  // Quarter-size radii make the ellipse half the box: 300 across in a 600 wide one.
  painter.drawEllipse(QPointF(0, 0), w / 4, d / 4);
}

const std::map<std::string, PlanSymbol>& _MODEL_PLAN() {
  // Built on the first call and kept, so the returned reference stays valid between calls. Options
  // are empty because these painters read none.
  static const std::map<std::string, PlanSymbol> table = {
      {"chandelier_01", {_plan_chandelier, Value::object()}},
      {"chandelier_02", {_plan_chandelier, Value::object()}},
      {"chandelier_03", {_plan_chandelier, Value::object()}},
      {"industrial_pipe_lamp", {_plan_chandelier, Value::object()}},
      {"lantern_01", {_plan_lantern, Value::object()}},
      {"ai_floorlamp", {_plan_lamp_floor, Value::object()}},
      {"modern_ceiling_lamp_01", {_plan_lamp_round, Value::object()}},
  };
  return table;
}

}  // namespace orvu::render
