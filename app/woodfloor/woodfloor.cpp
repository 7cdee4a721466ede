#include "woodfloor/woodfloor.h"

#include "base/errors.h"

namespace orvu::woodfloor {

std::string report(models::Project& /*project*/) { throw ValueError("木楼用料统计尚未就绪"); }

}  // namespace orvu::woodfloor
