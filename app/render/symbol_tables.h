#pragma once
// Plan symbol tables: which top-view painter, with which options, draws a
// library model (by its record's plan key) or a building part (by its kind).
// Built once on first use, read-only afterwards, GUI thread only.

#include "base/value.h"

#include <QColor>

#include <cstddef>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class QPainter;

namespace orvu::models {
struct FurnitureItem;
}

namespace orvu::render {

// A top-view symbol painter: draws one item into its local box (x0, y0) to
// (x1, y1) = (-w/2, -d/2) to (w/2, d/2) in mm, the painter already moved and
// turned onto the item's centre. `opt` holds every option the painter
// declares (the bound value, else its default); `item` is the placed item for
// a painter that takes it and null otherwise (or when there is none).
using PlanSymbolPainter = void(QPainter& p, double x0, double y0, double x1, double y1, double w, double d,
                               const QColor& main, const QColor& acc, const Value& opt,
                               const models::FurnitureItem* item);
using PlanSymbolFn = PlanSymbolPainter*;

// A painter with its declaration: the options it takes, with their defaults,
// and whether it takes the placed item.
struct SymbolPainter {
  std::string name;  // "_plan_sofa"
  PlanSymbolFn fn = nullptr;
  Value defaults = Value::object();
  bool takes_item = false;
};

// The declared painter named `name`, or null.
const SymbolPainter* symbol_painter(std::string_view name);
// Every declared painter, in declaration order.
const std::vector<SymbolPainter>& symbol_painters();

// A painter bound to an option set. Whether it hands the placed item on is
// decided once, when bound. An option the painter does not declare is an
// error of the call (std::invalid_argument), never of the binding.
class BoundPainter {
 public:
  BoundPainter(const SymbolPainter& painter, Value kw);

  void operator()(QPainter& p, double x0, double y0, double x1, double y1, double w, double d,
                  const QColor& main, const QColor& acc, const models::FurnitureItem* item = nullptr) const;

  const SymbolPainter& painter() const { return *painter_; }
  const Value& kw() const { return kw_; }    // the bound options as given
  const Value& opt() const { return opt_; }  // what the painter receives: defaults overlaid with kw
  bool want_item() const { return want_item_; }

 private:
  const SymbolPainter* painter_;
  Value kw_;
  Value opt_;
  std::string unknown_;  // first bound option the painter does not declare
  bool want_item_ = false;
};

BoundPainter _bind(const SymbolPainter& fn, Value kw);
// `_bind` of `fn` and the named options (an object).
BoundPainter _sym(const SymbolPainter& fn, Value named = Value::object());

// A map of text keys that keeps the order its rows were put in; putting an
// existing key again replaces its value in place.
template <class V>
class KeyTable {
 public:
  void put(std::string key, V value) {
    if (auto it = index_.find(key); it != index_.end()) {
      rows_[it->second].second = std::move(value);
      return;
    }
    index_.emplace(key, rows_.size());
    rows_.emplace_back(std::move(key), std::move(value));
  }
  const V* find(std::string_view key) const {
    auto it = index_.find(key);
    return it == index_.end() ? nullptr : &rows_[it->second].second;
  }
  bool contains(std::string_view key) const { return index_.find(key) != index_.end(); }
  std::size_t size() const { return rows_.size(); }
  const std::vector<std::pair<std::string, V>>& rows() const { return rows_; }

 private:
  std::vector<std::pair<std::string, V>> rows_;
  std::map<std::string, std::size_t, std::less<>> index_;
};

// A library model's painter and the options of its row.
struct ModelPlanRow {
  const SymbolPainter* painter = nullptr;
  Value opt = Value::object();
};

using KeySet = std::set<std::string, std::less<>>;

// Plan key -> (painter, options): 202 rows.
const KeyTable<ModelPlanRow>& _MODEL_PLAN();
// Plan key -> bound painter: the direct rows, then every _MODEL_PLAN row bound; 247 keys.
const KeyTable<BoundPainter>& _PLAN_SYMBOL();
// The _MODEL_PLAN keys drawn by one of the four lamp painters.
const std::set<std::string>& _PLAN_LAMP_TAGS();
// Fence part key -> _top_fence bound with `fence` = the key, in the catalogue's fence order.
const KeyTable<BoundPainter>& _FENCE_TOP();
// Part kind -> painter, called with the nine arguments and no item: 42 kinds.
const KeyTable<BoundPainter>& _TOP();
// Kinds whose painter draws the whole body: no base box, no outline, a round footprint.
const KeySet& _TOP_SELF();
// Lamp kinds whose footprint and symbol are rounded rectangles.
const KeySet& _LAMP_RECT_KINDS();

}  // namespace orvu::render
