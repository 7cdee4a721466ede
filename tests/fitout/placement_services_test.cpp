// Fit-out services of the smart placement: the TV screen in a TV wall, the
// spot before an anchor, footprint helpers.

#include "autogen/placement_services.h"
#include "autogen/tv_tables.h"

#include <gtest/gtest.h>

namespace A = orvu::autogen;
namespace G = orvu::geom;

TEST(TvTables, ScreenOfATvWall) {
  EXPECT_EQ(A::tv_frame_size(3000.0, 2500.0), std::make_tuple(1450.0, 840.0, 750.0));
  EXPECT_EQ(A::tv_frame_size(), A::tv_frame_size(1540.0, 1680.0));
  EXPECT_EQ(A::tvwall_back_t("gen_tvwall_curve"), 80.0);
  EXPECT_FALSE(A::tvwall_back_t("lib_gen_tvwall_curve"));
}

TEST(PlacementServices, FrontRectTriesItsGapsInOrder) {
  A::Rect sofa{"sofa", 0, 0, 1000, 450, 0, G::Point{0, 1}};
  const G::Ring room{{-3000, -1000}, {3000, -1000}, {3000, 4000}, {-3000, 4000}};
  const auto r = A::_front_rect(sofa, "rug", 2000, 1400, room, std::nullopt, {}, {}, 450.0, 225.0);
  ASSERT_TRUE(r);
  EXPECT_DOUBLE_EQ(r->cy, 1375.0);
  // A door core the first gap reaches more than 100 mm into moves the rug to the next one (250).
  A::Rect door{"__door__", 0, 2050, 500, 100, 0};
  const auto r2 = A::_front_rect(sofa, "rug", 2000, 1400, room, std::nullopt, {}, {door}, 450.0, 225.0);
  ASSERT_TRUE(r2);
  EXPECT_DOUBLE_EQ(r2->cy, 1175.0);
  // A room too shallow for every gap: none.
  const G::Ring shallow{{-3000, -1000}, {3000, -1000}, {3000, 1500}, {-3000, 1500}};
  EXPECT_FALSE(A::_front_rect(sofa, "rug", 2000, 1400, shallow, std::nullopt, {}, {}, 450.0, 225.0));
}

TEST(PlacementServices, BackDirectionsAndEdges) {
  EXPECT_EQ(A::_back_dir(90), (G::Point{1, 0}));
  EXPECT_EQ(A::_back_dir(-90), (G::Point{-1, 0}));
  EXPECT_FALSE(A::_back_dir(45));
  const auto e = A::_edges({{0, 0}, {1000, 0}, {1000, 0.5}, {1000, 800}, {0, 800}});
  ASSERT_EQ(e.size(), 4u);  // the 0.5 mm edge is left out
  EXPECT_EQ(e[0].n, (G::Point{0, 1}));
  const auto span = A::_face_run_span({{0, 0}, {1000, 0}, {1000, 800}, {0, 800}}, {500, 0}, {0, 1}, {1, 0}, 1000);
  ASSERT_TRUE(span);
  EXPECT_EQ(*span, (std::pair{-500.0, 500.0}));
}
