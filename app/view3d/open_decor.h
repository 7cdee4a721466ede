#pragma once
// Reading wall-decor settings for the 3D trims. The values come unchecked from
// project files: one that does not give a finite number or a valid colour
// takes the catalogue default of its key, so one bad value cannot blank the
// scene. Also the piece counts that project numbers drive, capped.

#include "base/value.h"

#include <QColor>

#include <string>
#include <string_view>

namespace orvu::view3d::decor {

// The setting as a finite number (a numeric text is accepted).
double num(const Value& dec, std::string_view key);
// As `num`, but `fallback` when the setting is absent, null, empty, zero or false.
double num_or(const Value& dec, std::string_view key, double fallback);
// The colour the setting names.
QColor color(const Value& dec, std::string_view key);
// The setting as text; `fallback` when it is absent, empty or not text.
std::string text(const Value& dec, std::string_view key, std::string_view fallback);
// An optional flag: on when present and true.
bool flag(const Value& dec, std::string_view key);

}  // namespace orvu::view3d::decor

namespace orvu::view3d {

// A count from a project number: `least` for anything below it (NaN included),
// at most the scene's piece cap, whole numbers toward zero.
long long piece_count(double x, long long least = 1);
// Chords of at most `seg` mm over `len` mm: max(1, ceil(len / seg)), capped.
long long chord_count(double len, double seg);

}  // namespace orvu::view3d
