/*
 * Answers room analysis with fixed empty results. analyze builds the two containers a result
 * holds, apply reports zero rooms written, and report counts whatever rooms array it is given.
 */
#include "models/zone_stub.h"

namespace orvu::zone {

Value analyze(orvu::models::Project& /*project*/, const std::vector<std::shared_ptr<orvu::models::Room>>& /*rooms*/,
              bool /*respect_known*/) {
  Value res = Value::object();
  res["rooms"] = Value::array();
  res["assign"] = Value::object();
  return res;
}

Value analyze(orvu::models::Project& project, bool respect_known) { return analyze(project, {}, respect_known); }

int apply(orvu::models::Project& /*project*/, const Value& /*res*/) { return 0; }

std::string report(const Value& res) {
  const Value& rooms = get(res, "rooms");
  // A result whose rooms entry is no array counts as zero.
  const std::size_t n = rooms.is_array() ? rooms.size() : 0;
  return "户型功能区分析：共 " + std::to_string(n) + " 个房间。";
}

}  // namespace orvu::zone
