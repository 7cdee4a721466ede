/*
 * Forwards each roof call to the engine in place: the free functions go through engine() to a
 * virtual method, whose default version hands over to the reports functions or _thumb.
 */
#include "roof/roof_service.h"

#include "models/project.h"
#include "roof/report.h"
#include "roof/thumbs.h"

namespace M = orvu::models;

namespace orvu::roof {

namespace {

Engine& default_engine() {
  static Engine e;
  return e;
}

// Returns a reference so that ScopedEngine can repoint it.
Engine*& current_engine() {
  static Engine* e = &default_engine();
  return e;
}

}  // namespace

// ---- engine

Value Engine::plan(M::Project& project) { return reports::plan(project); }

Value Engine::check(M::Project& project) { return reports::check(project); }

QPixmap Engine::thumb(const std::string& style, int w, int h) {
  try {
    return _thumb(style, w, h);
  } catch (const std::exception&) {
    // A standard exception ends here as a null pixmap.
    return {};
  }
}

std::string Engine::report(M::Project& project) { return reports::report(project); }

// Leaves `kw` at its empty default, so no parameters are merged.
std::pair<int, std::string> Engine::build(M::Project& project) { return reports::build(project); }

Engine& engine() { return *current_engine(); }

// Saves the old pointer before replacing it; nested scopes must end in reverse order, and `e` must
// outlive its scope.
ScopedEngine::ScopedEngine(Engine& e) : previous_(current_engine()) { current_engine() = &e; }

ScopedEngine::~ScopedEngine() { current_engine() = previous_; }

Value plan(M::Project& project) { return engine().plan(project); }
Value check(M::Project& project) { return engine().check(project); }
QPixmap thumb(const std::string& style, int w, int h) { return engine().thumb(style, w, h); }
std::string report(M::Project& project) { return engine().report(project); }
std::pair<int, std::string> build(M::Project& project) { return engine().build(project); }

}  // namespace orvu::roof
