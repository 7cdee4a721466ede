#pragma once
// Footprints and trace capture for the placement search and strategy tests.

#include "autogen/placement_services.h"
#include "autogen/trace.h"

#include <string>
#include <vector>

namespace orvu::test {

inline autogen::Rect rect(const std::string& key, double cx, double cy, double hx, double hy,
                          std::optional<geom::Point> face = geom::Point{0, 1}, std::string tag = "") {
  autogen::Rect r{key, cx, cy, hx, hy, 0.0, face};
  r.tag = std::move(tag);
  return r;
}

inline geom::Ring rect_room(double w, double h) { return {{0, 0}, {w, 0}, {w, h}, {0, h}}; }

// Trace lines taken while alive, with the environment variable `name` set to
// `value` (every other one unset).
struct TraceLines {
  std::vector<std::string> lines;
  TraceLines(std::string name, std::string value) {
    autogen::trace::_reload_switches([name, value](const char* n) -> std::optional<std::string> {
      if (name != n) return std::nullopt;
      return value;
    });
    autogen::trace::set_sink([this](const std::string& l) { lines.push_back(l); });
  }
  ~TraceLines() {
    autogen::trace::set_sink({});
    autogen::trace::_reload_switches([](const char*) -> std::optional<std::string> { return std::nullopt; });
  }
};

}  // namespace orvu::test
