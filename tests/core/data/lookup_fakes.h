#pragma once
// Small stand-ins for plan records: the lookups read records by field name,
// so tests need no project machinery.

#include "base/value.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lookup_test {

using orvu::Value;

struct Item {
  std::string key;
  std::string uid;
  double cx = 0.0, cy = 0.0, rot = 0.0;
  std::optional<double> w, d;
  Value attrs = Value::object();
};
using ItemPtr = std::shared_ptr<Item>;

inline ItemPtr item(std::string key, double cx = 0.0, double cy = 0.0, Value attrs = Value::object()) {
  auto it = std::make_shared<Item>();
  it->key = std::move(key);
  it->cx = cx;
  it->cy = cy;
  it->attrs = std::move(attrs);
  return it;
}

// An item value with the fields a test cares about.
inline Item make(std::string key, std::optional<double> w = std::nullopt, Value attrs = Value::object()) {
  Item it;
  it.key = std::move(key);
  it.w = w;
  it.attrs = std::move(attrs);
  return it;
}

struct Project {
  std::string style = "cream";
  Value decor = Value::object();
  std::vector<ItemPtr> items;
  const std::vector<ItemPtr>& furnitures() const { return items; }
};

struct Wall {
  std::string uid;
  double len = 0.0;
  Value decor = Value::object();
  double length() const { return len; }
};

struct Opening {
  Value decor = Value::object();
};

struct Room {
  std::string room_type;
  bool walled = false;
  std::string key;
};

}  // namespace lookup_test
