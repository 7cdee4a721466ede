#pragma once
// The roof as the window reaches it: the roof parameters (roof/params.h)
// and the engine answers (plan summary, code check,
// style thumbnails, take-off report, one-click build). The engine is a
// replaceable object so that dialogs can be tried against a known roof;
// the default one answers from the roof engine (roof/report.h).

#include "base/value.h"
#include "roof/params.h"

#include <QPixmap>

#include <string>
#include <utility>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

// ---- engine

class Engine {
 public:
  virtual ~Engine() = default;
  // The roof plan summary: {ok: false, why} when no roof can be made.
  virtual Value plan(models::Project& project);
  // Code-check findings, a list of [level, text] pairs.
  virtual Value check(models::Project& project);
  // A `w` x `h` picture of the style; null when there is none.
  virtual QPixmap thumb(const std::string& style, int w, int h);
  // The take-off and code-check report. Throws ValueError when it cannot be made.
  virtual std::string report(models::Project& project);
  // Builds the roof: (success, status text); (0, reason) when none is made.
  virtual std::pair<int, std::string> build(models::Project& project);
};

// The engine in place now.
Engine& engine();

// Puts `e` in place until the scope ends (then the previous one again).
class ScopedEngine {
 public:
  explicit ScopedEngine(Engine& e);
  ~ScopedEngine();
  ScopedEngine(const ScopedEngine&) = delete;
  ScopedEngine& operator=(const ScopedEngine&) = delete;

 private:
  Engine* previous_;
};

// Shorthands for the engine in place.
Value plan(models::Project& project);
Value check(models::Project& project);
QPixmap thumb(const std::string& style, int w, int h);
std::string report(models::Project& project);
std::pair<int, std::string> build(models::Project& project);

}  // namespace orvu::roof
