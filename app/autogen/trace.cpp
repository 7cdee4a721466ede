/*
 * Turns values into trace text, writes trace lines and decides from environment switches whether
 * feature messages appear. A message given to _dbg_feature passes the switch check and then goes
 * to line, which hands it to the installed sink or, without one, to standard output. One mutex
 * guards the sink, both when it is used and when it is replaced. The switches are cached at first
 * use, so a later change of the environment shows only after _reload_switches.
 */
#include "autogen/trace.h"

#include "base/num.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>
#include <cstdlib>

namespace orvu::autogen::trace {

namespace {

// Single quotes unless the text holds one and no double quote.
std::string quoted(const std::string& s) {
  const char q = s.find('\'') != std::string::npos && s.find('"') == std::string::npos ? '"' : '\'';
  std::string out(1, q);
  for (const char c : s) {
    // Escapes the backslash and the chosen quote only: a text holding both kinds of quote is
    // wrapped in single ones, and its double quotes stay bare.
    if (c == '\\' || c == q) out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + q;
}

QMutex& sink_mutex() {
  static QMutex m;
  return m;
}

std::function<void(const std::string&)>& sink() {
  static std::function<void(const std::string&)> s;
  return s;
}

std::optional<std::string> process_env(const char* name) {
  const char* v = std::getenv(name);
  // Unset and empty stay distinct here, because read_switches applies its defaults to unset names
  // only.
  if (!v) return std::nullopt;
  return std::string(v);
}

Switches& current() {
  static Switches s = read_switches(process_env);
  return s;
}

}  // namespace

std::string repr(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null: return "None";
    case Value::value_t::boolean: return v.get<bool>() ? "True" : "False";
    case Value::value_t::number_integer: return std::to_string(v.get<std::int64_t>());
    case Value::value_t::number_unsigned: return std::to_string(v.get<std::uint64_t>());
    case Value::value_t::number_float: return num::repr(v.get<double>());
    case Value::value_t::string: return quoted(v.get<std::string>());
    case Value::value_t::array: {
      std::string out = "[";
      for (std::size_t i = 0; i < v.size(); ++i) out += (i ? ", " : "") + repr(v[i]);
      return out + "]";
    }
    case Value::value_t::object: {
      std::string out = "{";
      bool first = true;
      for (auto it = v.begin(); it != v.end(); ++it) {
        out += (first ? "" : ", ") + quoted(it.key()) + ": " + repr(it.value());
        first = false;
      }
      return out + "}";
    }
    default: return "None";
  }
}

void line(std::string_view text) {
  QMutexLocker lock(&sink_mutex());
  // The sink runs with the mutex held, and the mutex is not recursive, so a sink must not call
  // line or set_sink itself.
  if (sink()) {
    sink()(std::string(text));
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void set_sink(std::function<void(const std::string&)> s) {
  QMutexLocker lock(&sink_mutex());
  sink() = std::move(s);
}

Switches read_switches(const Env& env) {
  Switches s;
  s.dbg_feature = env("ORVU_DBG_FEATURE").value_or("");
  s.dbg_feature_detail = s.dbg_feature == "detail";
  const std::string keys = env("ORVU_DBG_KEYS").value_or("tv_console");
  // Empty pieces are skipped: "a,,b" gives "a" and "b". With no comma left, the end of the text
  // closes the last piece, and at then passes size() and ends the loop. A variable set to empty
  // gives no keys at all.
  for (std::size_t at = 0; at <= keys.size();) {
    const auto comma = std::min(keys.find(',', at), keys.size());
    if (comma > at) s.dbg_keys.push_back(keys.substr(at, comma - at));
    at = comma + 1;
  }
  s.kit_trace = !env("ORVU_KIT_TRACE").value_or("").empty();
  return s;
}

const Switches& switches() { return current(); }

void _reload_switches(const Env& env) { current() = read_switches(env ? env : Env(process_env)); }

}  // namespace orvu::autogen::trace

namespace orvu::autogen {

bool _DBG_FEATURE() { return !trace::switches().dbg_feature.empty(); }
bool _DBG_FEATURE_DETAIL() { return trace::switches().dbg_feature_detail; }
bool _KIT_TRACE() { return trace::switches().kit_trace; }

bool _dbg_key(std::string_view key) {
  if (!_DBG_FEATURE()) return false;
  for (const std::string& k : trace::switches().dbg_keys)
    if (key.find(k) != std::string_view::npos) return true;
  return false;
}

void _dbg_feature(std::string_view msg) {
  if (_DBG_FEATURE()) trace::line(msg);
}

}  // namespace orvu::autogen
