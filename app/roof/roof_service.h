#pragma once
// The roof as the window reaches it: the stored roof dictionary and its
// normalised parameters, and the engine answers (plan summary, code check,
// style thumbnails, take-off report, one-click build). The engine is a
// replaceable object so that dialogs can be tried against a known roof;
// until the roof engine lands the default one answers that it is not ready.

#include "base/value.h"

#include <QPixmap>

#include <string>
#include <utility>

namespace orvu::models {
class Project;
}

namespace orvu::roof {

// ---- parameters

// `v` as a float limited to lo..hi; lo when it does not convert. NaN and
// +inf give hi, -inf gives lo.
double _clamp(const Value& v, double lo, double hi);

// The normalised roof parameters: the stored style's catalogue defaults with
// the stored values laid over them, numbers held to their ranges, the
// material resolved (`mat_key`, `matx`), per-volume entries filtered and the
// framing members completed. A new dictionary every call; never raises for
// bad stored values and never changes the project.
Value params(const models::Project& project);

// Stores a copy of the project's `roof` (empty when missing) with each value
// of `kw` (an object) put under its key, unchecked; returns the new `roof`.
Value set_param(models::Project& project, const Value& kw);

// Replaces the project's `roof` by one holding only the stored `style` (empty
// when none is stored) and returns it.
Value reset_params(models::Project& project);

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
