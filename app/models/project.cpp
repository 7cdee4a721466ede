/*
 * Core of the plan document: a new project's defaults, the takeover of another project's contents,
 * the uid counter, the ignored findings and the update of old opening bottoms. The counter moves
 * together with the storeys in a takeover, so numbering goes on from the project that was taken
 * over. Ignored findings are keyed by uid.
 */
#include "models/project.h"

#include "base/errors.h"
#include "base/num.h"
#include "data/tables_floor.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"
#include "models/dict_read.h"

#include <limits>

namespace orvu::models {

namespace D = orvu::data;

namespace {
Value default_title_block() {
  Value tb = Value::object();
  tb["enabled"] = true;
  for (const char* k : {"company", "contact", "designer", "checker", "approver", "proofreader", "name", "no",
                        "scale", "date"})
    tb[k] = "";
  return tb;
}
}  // namespace

Project::Project(std::string name_)
    : name(std::move(name_)),
      def_base_h(D::BASE_H_DEFAULT),
      slab_h(D::SLAB_H_DEFAULT),
      title_block(default_title_block()) {
  // Starts with one storey, since the list must never be empty.
  _floors.push_back(std::make_shared<Floor>("一层", 1));
}

void Project::replace_with(Project&& other) {
  // Moving an object onto itself could empty its own members.
  if (&other == this) return;
  *this = std::move(other);
}

std::string Project::new_uid(std::string_view tag) {
  // Past its top the counter would wrap to negative numbers and hand out uids
  // that may already exist (a file can store any counter): refuse instead.
  if (_seq == std::numeric_limits<std::int64_t>::max()) throw ValueError("方案的编号已用尽，无法再添加新的对象");
  // Raised before use: a fresh project at 1000 gives "id1001" first for the tag "id".
  _seq += 1;
  return std::string(tag) + std::to_string(_seq);
}

Value& Project::diag_ignore(const std::string& uid, const std::string& note) {
  if (!diag_ignored.is_object()) diag_ignored = Value::object();
  // An empty uid stores nothing; the call then only makes sure a dictionary is there.
  if (!uid.empty()) diag_ignored[uid] = note;
  return diag_ignored;
}

Value& Project::diag_unignore(const std::string& uid) {
  if (diag_ignored.is_object()) diag_ignored.erase(uid);
  return diag_ignored;
}

bool Project::diag_is_ignored(const std::string& uid) const {
  return diag_ignored.is_object() && diag_ignored.contains(uid);
}

void Project::_migrate_op_bottom() {
  for (const auto& fl : _floors) {
    for (const auto& w : fl->walls) {
      for (const auto& op : w->openings) {
        const std::string& kind = op->kind;
        if (kind == "door") {
          op->bottom = 0.0;
        } else if (kind.rfind("window", 0) == 0) {
          // A window of this part keeps its stored bottom, even 0.
          if (op->part == D::WINDOW_PART_FLOOR) continue;
          double b = op->bottom.value();
          // Only a bottom at or below 0 takes the default sill; 900 stays 900.
          if (b <= 0.0) op->bottom = D::WIN_SILL;
        }
      }
    }
  }
}

}  // namespace orvu::models
