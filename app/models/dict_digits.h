#pragma once
// The plan's dictionary forms with a choice of digits. The project file keeps
// lengths to 0.1 mm (what the records' and the project's own to_dict write);
// undo and roll-back snapshots keep every bit, so going back gives the very
// plan that was there, not one moved by the file's rounding.

#include "base/value.h"
#include "models/num_field.h"

namespace orvu::models {

struct Opening;
struct Wall;
struct FurnitureItem;
struct FreePart;
struct TextNote;
struct DimNote;
class Floor;
class Project;

enum class Digits { file, exact };

// A length as a form of `digits` writes it: rounded to 0.1 mm for the file
// (ties to even; an integer stays an integer), unchanged for a snapshot.
Value written(const Num& v, Digits digits);
Value written(double v, Digits digits);

Value dict_form(const Opening& o, Digits digits);
Value dict_form(const Wall& w, Digits digits);
Value dict_form(const FurnitureItem& f, Digits digits);
Value dict_form(const FreePart& p, Digits digits);
Value dict_form(const TextNote& t, Digits digits);
Value dict_form(const DimNote& n, Digits digits);
Value dict_form(const Floor& f, Digits digits);
// `normalize` as for Project::to_dict; snapshots pass false.
Value dict_form(Project& p, bool normalize, Digits digits);

}  // namespace orvu::models
