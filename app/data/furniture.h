#pragma once
// What a placed thing is: the furniture record of any placeable key, the
// effective size and fitting of a placed item, and the furniture size limits.

#include "data/record.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::data {

// The record of a key that no table holds ("未知模型", 600 × 600 × 600).
const Value& _FURN_DEFAULT();

struct SizeField {
  const char* field;  // "w", "d", "h"
  const char* label;  // "宽度", "深度", "高度"
  int lower, upper;   // whole millimetres
};
const std::vector<SizeField>& FURN_SIZE_FIELDS();

// The furniture record of `key`: a model record, a structural part row, a lamp
// row, the model record of the key's stand-in (below), or _FURN_DEFAULT. Never
// null. Loads the library first.
RecordPtr furniture(std::string_view key);

// The key of the model that stands in for a library key the built-in library
// lacks, or the key itself. Plans from elsewhere name library models this
// library does not hold; they are drawn as a model of the same use instead of
// an unknown box. None until the fit-out, which knows the models of each use,
// installs one at start-up; the item keeps its own key throughout.
using StandIn = std::string (*)(std::string_view key);
void set_stand_in(StandIn fn);  // nullptr: none
// True for registered models that the automatic fit-out may choose. Loads the library first.
bool pickable(std::string_view key);

using Dims = std::array<double, 3>;  // w, d, h in millimetres

// Effective size of a placed item (its dictionary form: `key`, `w`, `d`, `h`):
// the item's own size where it has one (0 stays 0), else its record's, with a
// height of 700 when the record has none. Throws ValueError for a size that is
// not a number or a record without `w` or `d`.
Dims dims_of(const Value& item);
Dims dims_of(std::string_view key, const Value& w, const Value& d, const Value& h);
// The catalogue size of `key` (height 700 when the record has none).
Dims default_dims(std::string_view key);
// The item's own `fit` when set, else the record's (`fi`, or furniture of the item's key); "" when neither.
std::string item_fit(const Value& item, const RecordPtr& fi = nullptr);

}  // namespace orvu::data
