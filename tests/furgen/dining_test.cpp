#include "contract.h"
#include "furgen/dining.h"
#include <cstdio>
namespace orvu::furgen {
TEST(Tmp, Print) {
  for (const GenModelSpec& row : FURNITURE()) {
    if (row.no < 21 || row.no > 46) continue;
    auto b = test::bbox(build(row.key).groups);
    std::printf("%s %g %g %g | %.3f %.3f %.3f %.3f %.3f %.3f\n", row.key.c_str(), double(row.w.get<int>())/2, double(row.d.get<int>())/2, double(row.h.get<int>()), b.x0,b.y0,b.z0,b.x1,b.y1,b.z1);
  }
}
}
