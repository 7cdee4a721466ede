#include "slab/slab_report.h"

#include "base/errors.h"

namespace orvu::slab {

std::string report(models::Project& /*project*/, std::optional<std::string> /*kind*/,
                   std::optional<double> /*board_w*/, std::optional<double> /*gap*/) {
  throw ValueError("楼板排板统计尚未就绪");
}

}  // namespace orvu::slab
