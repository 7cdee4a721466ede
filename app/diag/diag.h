#pragma once
// Plan diagnostics: findings about a plan and the marks that show them.

#include "base/value.h"
#include "geom/vec.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
}

namespace orvu::diag {

// One fault found in the current storey: code, level ("error", "warn",
// "info"), category, the place, the problem, why it matters and what to do,
// an anchor point, the selection it is about, the storey and free data for
// the marks and the fixes.
struct Finding {
  std::string code;
  std::string level;
  std::string cat;
  std::string where;
  std::string what;
  std::string why{};
  std::string how{};
  std::optional<geom::Point> point{};
  std::optional<Value> sel{};  // a small record with "kind"
  int floor = 0;
  Value data = Value::object();

  // Stable over re-inspections: code, storey and the point rounded to 10 mm.
  std::string uid() const;
  bool fixable() const;
  // code, level, cat, where, what, why, how, fixable, point, sel, floor, uid.
  Value to_dict() const;
  // "<Finding level cat where code>", for logs.
  std::string text() const;
};

// One highlight mark of a finding, in plan mm. By kind: "wall" and "span"
// carry p1, p2 and thick; "room" carries poly; "dot" carries p.
struct DiagMark {
  std::string kind;
  std::optional<geom::Point> p1{}, p2{};
  std::optional<double> thick{};
  std::vector<geom::Point> poly{};
  std::optional<geom::Point> p{};

  friend bool operator==(const DiagMark&, const DiagMark&) = default;
};

// The findings of the current storey, errors first, then by category and
// place; those on the project's ignore list are left out unless kept. A
// storey that reads as the one inspected last (every number to the bit, every
// text the checks look at) gets that inspection's findings again.
std::vector<Finding> inspect(models::Project& project, bool keep_ignored = false);

// The plain text of findings for the dialog: a head line with the counts,
// one block per finding and the fixed lines on locate, fix and keep.
std::string report(const std::vector<Finding>& findings, const std::string& title = "结构体检", int n_kept = 0);

// Re-runs the wall repair of the current storey, carries the room data over
// and answers the number of changes; raises on failure.
using Topology = std::function<int()>;

// Repairs one finding of the current storey in place (no undo snapshot):
// (changes made, message for the user). Errors become "修复失败：%s".
std::pair<int, std::string> fix(models::Project& project, const Finding& f, const Topology& topology = {});

// (number of "error" findings, number of "warn" findings) among those of
// inspect with the same arguments; "info" findings are not counted.
std::pair<int, int> count(models::Project& project, bool keep_ignored = false);
// The marks of one finding among the walls and rooms of the current storey.
std::vector<DiagMark> marks_for(models::Project& project, const Finding& f);

// Text signature of the current storey's walls and openings at 0.1 mm: the
// same for any order of the walls, different when openings are reordered.
std::string diag_stamp(const models::Project& project);

}  // namespace orvu::diag
