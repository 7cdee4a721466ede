#pragma once
// The lookups' one door to the model library (private to the lookups).

#include "base/value.h"
#include "data/record.h"

#include <string>
#include <string_view>

namespace orvu::data::detail {

// The library record of `key`; empty when the library lacks it. Does not load the library.
RecordPtr model_record(std::string_view key);

// True when the library holds `key`. Does not load the library.
bool model_known(std::string_view key);

// The catalogue-wide record of `key` (library, structural parts, lamps, else
// the default record). Loads the library.
RecordPtr catalogue_record(std::string_view key);

// The library models of a category (user models left out), in library order.
Listing library_by_cat(const std::string& cat);

// The record behind `p`, or a null Value for an empty pointer.
const Value& record_or_null(const RecordPtr& p);

}  // namespace orvu::data::detail
