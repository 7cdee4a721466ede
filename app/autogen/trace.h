#pragma once
// The fit-out's trace lines: one standard-output sink, one printer of values
// in the trace form (single-quoted texts and dicts, None, True/False, integers
// as they are, floats in their shortest form), and the switches that turn the
// traces on, read once from the environment.

#include "base/value.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvu::autogen::trace {

// A value in the trace form: {'key': 'lib_x', 'n': 3, 'z': None, 'w': 1500.0}.
std::string repr(const Value& v);
// One UTF-8 line on standard output.
void line(std::string_view text);
// Tests take the lines instead of standard output; an empty function restores it.
void set_sink(std::function<void(const std::string&)> sink);

struct Switches {
  std::string dbg_feature;           // ORVU_DBG_FEATURE; on when not empty
  bool dbg_feature_detail = false;   // exactly "detail"
  std::vector<std::string> dbg_keys; // ORVU_DBG_KEYS cut at ",", default "tv_console"
  bool kit_trace = false;            // ORVU_KIT_TRACE set and not empty
};
using Env = std::function<std::optional<std::string>(const char* name)>;
// The switches an environment gives.
Switches read_switches(const Env& env);
// The switches of this process, read from the environment on first use.
const Switches& switches();
// Tests: read the switches again from `env` (the process environment when empty).
void _reload_switches(const Env& env = {});

}  // namespace orvu::autogen::trace

namespace orvu::autogen {

inline constexpr bool _WALK_TRACE = false;
inline constexpr bool _CHAIR_TRACE = false;
bool _DBG_FEATURE();
bool _DBG_FEATURE_DETAIL();
bool _KIT_TRACE();
// True when a spec of `key` is traced: a _DBG_KEYS piece occurs in it (and the feature trace is on).
bool _dbg_key(std::string_view key);
// Prints msg as one line when the feature trace is on.
void _dbg_feature(std::string_view msg);

}  // namespace orvu::autogen
