#pragma once
// Catalogue rows and model records are Values (maps with named fields, in the
// order the tables give them). Rows of the fixed tables live for the whole
// process; model records live in the guarded model registry and are shared
// through RecordPtr so a reader on another thread never holds a dangling row.

#include "base/value.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::data {

using RecordPtr = std::shared_ptr<const Value>;

// (key, record) pairs in a table's display order.
using Listing = std::vector<std::pair<std::string, RecordPtr>>;

// A non-owning RecordPtr to a row of a fixed table (those rows are never freed).
inline RecordPtr borrow(const Value& row) { return RecordPtr(std::shared_ptr<const Value>(), &row); }

// True when `v` is the text `s`.
inline bool text_is(const Value& v, std::string_view s) {
  return v.is_string() && v.get_ref<const std::string&>() == s;
}

// A list of texts in display order.
using Texts = std::vector<std::string>;

// True when `list` holds the text `s`.
inline bool has(const Texts& list, std::string_view s) {
  return std::find(list.begin(), list.end(), s) != list.end();
}

// The row of `key` in a table (an object of rows), or null when it has none.
inline const Value* find_row(const Value& table, std::string_view key) {
  auto it = table.find(std::string(key));
  return it == table.end() ? nullptr : &*it;
}

// The keys of a listing, in its order.
inline Texts keys_of(const Listing& l) {
  Texts out;
  out.reserve(l.size());
  for (const auto& [k, r] : l) out.push_back(k);
  return out;
}

}  // namespace orvu::data
