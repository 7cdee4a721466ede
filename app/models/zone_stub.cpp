#include "models/zone_stub.h"

namespace orvu::zone {

Value analyze(orvu::models::Project& /*project*/, const std::vector<std::shared_ptr<orvu::models::Room>>& /*rooms*/,
              bool /*respect_known*/) {
  return Value::object();
}

}  // namespace orvu::zone
