#pragma once
// Internal state shared by the model library, the user index and the lamp cache.

#include "data/record.h"

#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvu::data::registry {

struct State {
  std::mutex mutex;  // guards everything below
  std::vector<std::pair<std::string, RecordPtr>> order;
  std::unordered_map<std::string, std::size_t> index;
  std::unordered_map<std::string, RecordPtr> model_lamp;  // _MODEL_LAMP
  bool builtin_loaded = false;
  bool user_loaded = false;
  std::uint64_t changes = 0;  // moves whenever a record is stored or removed
};

State& state();

// Held for a whole load so a second caller waits until the first load is done.
std::recursive_mutex& load_mutex();

// Sizes and turn of an index entry (library or user index): a missing size
// is 600, a missing or false yaw 0; nothing when one is no finite number.
struct EntrySize {
  double w, d, h, yaw;
};
std::optional<EntrySize> entry_size(const Value& entry);

}  // namespace orvu::data::registry
