#pragma once
// Plan symbol tables: which top-view painter draws a model or building part.
// Least versions (symbol_tables_least.cpp) until the tables are built.

#include "base/value.h"

#include <map>
#include <string>

class QPainter;

namespace orvu::render {

// A top-view symbol painter: draws an item of size w x d (mm) centred on the
// painter's origin, turned already; `opt` is its table entry's option record.
using PlanSymbolFn = void (*)(QPainter& painter, double w, double d, const Value& opt);
struct PlanSymbol {
  PlanSymbolFn fn = nullptr;
  Value opt = Value::object();
};

void _plan_lamp_round(QPainter& painter, double w, double d, const Value& opt);
void _plan_lamp_floor(QPainter& painter, double w, double d, const Value& opt);
void _plan_chandelier(QPainter& painter, double w, double d, const Value& opt);
void _plan_lantern(QPainter& painter, double w, double d, const Value& opt);

// Model key -> (symbol painter, options), built once.
const std::map<std::string, PlanSymbol>& _MODEL_PLAN();

}  // namespace orvu::render
