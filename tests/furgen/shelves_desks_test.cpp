// Book rows, the two bookshelves and the three desks.

#include "contract.h"
#include "furgen/shelves_desks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

namespace orvu::furgen {
namespace {

using test::ANY;
using test::bbox;
using test::Box3;
using test::expect_box;
using test::expect_groups;

// Checks rows of generated books first, then the bookshelves that hold such rows, then the desks,
// by comparing face counts and part boxes with worked coordinates. A colour map groups its faces
// by colour, so books_of cuts it into boxes of six faces and sorts them by x to recover the row as
// it stands on the shelf. In the furniture tests parts are found by face offset within a group,
// which makes the order of the parts a fixed part of the result. Book groups follow the carcass
// groups in order of first appearance, and their sizes are left open and checked as a total.
struct Book {
  Box3 b;
  Rgb col;
};

// Every book (one box of six faces) of a colour map, in order along x.
std::vector<Book> books_of(const ColourFaces& m) {
  std::vector<Book> out;
  for (const auto& [col, faces] : m.items())
    for (std::size_t i = 0; i + 6 <= faces.size(); i += 6) out.push_back({bbox(faces, i, 6), col});
  // The map yields books colour by colour, so without this sort row[0] and row.back() would not be
  // the ends of the shelf.
  std::sort(out.begin(), out.end(), [](const Book& a, const Book& b) { return a.b.x0 < b.b.x0; });
  return out;
}

TEST(FurgenBooks, BookRow) {
  const std::vector<Book> row = books_of(_book_row(-416, -20, -140, 5, 70, 231.84, 3.0));
  ASSERT_EQ(row.size(), 10u);
  // Books stand 5 apart: this one ends at -386.716 and the next begins at -381.716. The step of
  // 34.301 to the third book includes that gap, which leaves the second 29.301 thick.
  expect_box(row[0].b, {-416, -140, 70, -386.716, 5, 70 + 147.467});
  EXPECT_EQ(row[0].col, (Rgb{92, 108, 80}));
  expect_box(row[1].b, {-381.716, -140, 70, -381.716 + 34.301 - 5, 5, 70 + 140.600});
  EXPECT_EQ(row[1].col, (Rgb{58, 72, 92}));
  EXPECT_EQ(row[2].col, (Rgb{156, 126, 70}));
  // The next book would begin at -27.287, and the 7.3 left before -20 is too little, so the row
  // ends early.
  EXPECT_NEAR(row.back().b.x1, -27.287 - 5, 1e-3);
  for (const Book& b : row) {
    EXPECT_GE(b.b.x1 - b.b.x0, 25 - 1e-9);
    EXPECT_LE(b.b.x1 - b.b.x0, 43 + 1e-9);
  }
  // The last book of the glass bookcase's top row is cut to end 5 mm short.
  const std::vector<Book> top = books_of(_book_row(-459, 459, -165, -30, 1433.25, 300.825, 8.0));
  EXPECT_NEAR(top.back().b.x1, 454, 1e-9);
  // A shelf 34 long stays empty, although the thinnest book and its gap would need only 30.
  EXPECT_TRUE(_book_row(0, 34, 0, 10, 0, 100).empty());
  // Equal arguments must give equal rows, colours and order included, since the furniture tests
  // below pin totals and positions of such rows.
  const ColourFaces a = _book_row(-300, 300, 0, 100, 0, 200, 4.0), b = _book_row(-300, 300, 0, 100, 0, 200, 4.0);
  EXPECT_EQ(a.items(), b.items());
}

// A shelf of any length holds at most BOOK_ROW_MAX of books (each at least
// 25 mm thick), an endless or NaN one too: the call returns with that many.
TEST(FurgenBooks, HugeShelvesHoldABoundedRowOfBooks) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::numeric_limits<double>::quiet_NaN();
  // With 25 as the least thickness, no more than BOOK_ROW_MAX / 25 books fit, and the one added
  // covers the rounding down.
  const std::size_t most = std::size_t(BOOK_ROW_MAX / 25) + 1;
  for (double x1 : {1e7, 1e300, inf}) {
    const std::vector<Book> row = books_of(_book_row(0, x1, 0, 100, 0, 200));
    EXPECT_GT(row.size(), 100u) << x1;
    EXPECT_LE(row.size(), most) << x1;
    EXPECT_LE(row.back().b.x1, BOOK_ROW_MAX) << x1;
  }
  // A start of minus infinity, or NaN at either end, gives an empty row, whereas an infinite right
  // end is cut to the bound as above.
  EXPECT_TRUE(_book_row(-inf, 0, 0, 100, 0, 200).empty());
  EXPECT_TRUE(_book_row(nan, 100, 0, 100, 0, 200).empty());
  EXPECT_TRUE(_book_row(0, nan, 0, 100, 0, 200).empty());
  // Five shelves of two rows, or four of one: a wide open shelf stays within its books' bound.
  const auto faces = [](const Groups& g) {
    std::size_t n = 0;
    for (const auto& m : g) n += m.faces.size();
    return n;
  };
  for (double w : {1e7, inf}) {
    // The bound is rows * 6 faces * books per row, and the 200 leaves room for the carcass, which
    // has 66 faces here and 124 in the glass bookcase.
    EXPECT_LE(faces(bookshelf_open(w, 320, 1800)), 10 * 6 * most + 200) << w;
    EXPECT_LE(faces(bookcase_glass(w, 380, 1900)), 4 * 6 * most + 200) << w;
  }
}

TEST(FurgenBooks, MergeKeepsFirstAppearanceOrder) {
  const Rgb A{1, 0, 0}, B{2, 0, 0}, C{3, 0, 0};
  const Face f1{{1, 0, 0}}, f2{{2, 0, 0}}, g1{{3, 0, 0}}, h1{{4, 0, 0}};
  ColourFaces dst, src1, src2, empty;
  // The map starts with B, so the expected order B, A, C is neither sorted nor that of the
  // sources. f2 goes behind g1 in the existing B entry, and merging the empty map changes nothing.
  dst[B].push_back(g1);
  src1[A].push_back(f1);
  _merge_books(dst, src1);
  src2[B].push_back(f2);
  src2[C].push_back(h1);
  _merge_books(dst, src2);
  _merge_books(dst, empty);
  const std::vector<std::pair<Rgb, Faces>> want = {{B, {g1, f2}}, {A, {f1}}, {C, {h1}}};
  EXPECT_EQ(dst.items(), want);
  EXPECT_EQ(src2.size(), 2u);  // the source keeps its entries
}

// All books of a result's book groups (from `first` on).
std::size_t book_count(const Groups& g, std::size_t first) {
  // A book is a box of six faces, so dividing by six gives books. The caller must pass an index
  // past the carcass groups, or their boxes would be counted too.
  std::size_t n = 0;
  for (std::size_t k = first; k < g.size(); ++k) n += g[k].faces.size() / 6;
  return n;
}

TEST(FurgenShelves, OpenBookshelf) {
  const Groups g = bookshelf_open();
  expect_groups(g, {{C_OAK, "wood_light", 60},
                    {C_FRAME, "metal_dark", 6},
                    {{92, 108, 80}, "fabric", ANY},
                    {{58, 72, 92}, "fabric", ANY},
                    {{156, 126, 70}, "fabric", ANY},
                    {{176, 168, 150}, "fabric", ANY},
                    {{150, 58, 54}, "fabric", ANY},
                    {{64, 92, 118}, "fabric", ANY},
                    {{118, 88, 112}, "fabric", ANY}});
  EXPECT_EQ(book_count(g, 2), 97u);
  // The four shelves split 70 to 1780 into five equal cells of 342, so the first is centred at 70
  // + 342 = 412. They are boxes 5 to 8 of the oak group, hence the offset of 30.
  const double shelves[4] = {412, 754, 1096, 1438};
  for (int i = 0; i < 4; ++i) expect_box(bbox(g[0].faces, 30 + 6 * i, 6), {-430, -140, shelves[i] - 10, 430, 148, shelves[i] + 10});
  expect_box(bbox(g[0].faces, 54, 6), {-10, -140, 70, 10, 148, 1780});
  expect_box(bbox(g[1].faces), {-430, 134, 0, 430, 160, 70});
  // Books stand on the bottom board and the shelves, between side and divider.
  std::vector<double> floors;
  Box3 all = bbox(g[2].faces);
  for (std::size_t k = 2; k < g.size(); ++k)
    for (std::size_t i = 0; i < g[k].faces.size(); i += 6) {
      const Box3 b = bbox(g[k].faces, i, 6);
      // The bottoms are collected from all the books and then sorted, because std::unique drops
      // only neighbouring duplicates. What remains is one height per cell: the top of the bottom
      // board, then shelf centre plus 10.
      floors.push_back(b.z0);
      all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), 0, std::max(all.x1, b.x1), std::max(all.y1, b.y1), 0};
      // The divider reaches 10 to either side, so books keep a further 10 clear of it and none may
      // span the middle.
      EXPECT_TRUE(b.x1 <= -20 || b.x0 >= 20);
    }
  std::sort(floors.begin(), floors.end());
  floors.erase(std::unique(floors.begin(), floors.end()), floors.end());
  EXPECT_EQ(floors, (std::vector<double>{70, 422, 764, 1106, 1448}));
  EXPECT_EQ(all.x0, -416);
  EXPECT_LE(all.x1, 416);
  EXPECT_EQ(all.y0, -140);
  EXPECT_EQ(all.y1, 5);
  // Five cells whatever the height.
  EXPECT_EQ(bookshelf_open(900, 320, 3000)[0].faces.size(), 60u);
}

TEST(FurgenShelves, GlassBookcase) {
  const Groups g = bookcase_glass();
  expect_groups(g, {{C_OAK, "wood_light", 84},
                    {C_GLASS, "glass", 12},
                    {C_BRASS, "metal_brass", 28},
                    {{176, 168, 150}, "fabric", ANY},
                    {{58, 72, 92}, "fabric", ANY},
                    {{118, 88, 112}, "fabric", ANY},
                    {{92, 108, 80}, "fabric", ANY},
                    {{64, 92, 118}, "fabric", ANY},
                    {{156, 126, 70}, "fabric", ANY},
                    {{150, 58, 54}, "fabric", ANY}});
  EXPECT_EQ(book_count(g, 3), 92u);
  // The spacing is (1875 - 60) / 4 = 453.75, which gives three shelves and four rows of books.
  const double shelves[3] = {513.75, 967.5, 1421.25};
  for (int i = 0; i < 3; ++i) expect_box(bbox(g[0].faces, 30 + 6 * i, 6), {-475, -165, shelves[i] - 12, 475, 166, shelves[i] + 12});
  // A door frame is 18 faces, three boxes read as one. The panes checked below lie at y 173 to
  // 187, inside the frame's depth of 166 to 190, and both doors meet at x 0.
  expect_box(bbox(g[0].faces, 48, 18), {-467, 166, 60, 0, 190, 1875});
  expect_box(bbox(g[0].faces, 66, 18), {0, 166, 60, 467, 190, 1875});
  expect_box(bbox(g[1].faces, 0, 6), {-429, 173, 98, 0, 187, 1837});
  expect_box(bbox(g[1].faces, 6, 6), {0, 173, 98, 429, 187, 1837});
  expect_box(bbox(g[2].faces, 0, 14), {-49, 170, 958.5, -31, 190, 976.5});
  expect_box(bbox(g[2].faces, 14, 14), {31, 170, 958.5, 49, 190, 976.5});
  // The start value lies below any real coordinate, so the first group replaces it. The 454 found
  // is the cut end of the top row, 5 short of 459.
  double right = -1e300;
  for (std::size_t k = 3; k < g.size(); ++k) right = std::max(right, bbox(g[k].faces).x1);
  EXPECT_NEAR(right, 454, 1e-9);
  EXPECT_EQ(bookcase_glass(1000, 380, 1000)[0].faces.size(), 84u);
}

TEST(FurgenDesks, DrawerDesk) {
  const Groups g = desk_drawer();
  expect_groups(g, {{C_OAK, "wood_light", 42}, {C_FRAME, "metal_dark", 6}, {C_BRASS, "metal_brass", 42}});
  expect_box(bbox(g[0].faces, 0, 6), {-700, -300, 722, 700, 300, 750});
  expect_box(bbox(g[0].faces, 6, 6), {-676, -280, 60, -216, 280, 722});
  expect_box(bbox(g[1].faces), {-656, -260, 0, -236, 260, 60});
  // Each front is (750 - 120) / 3 = 210 high with gaps of 8: 60 + 8 = 68, then 68 + 218 = 286 and
  // 504. The last one ends at 714, 8 below the table top.
  const double fronts[3] = {68, 286, 504};
  for (int i = 0; i < 3; ++i) {
    expect_box(bbox(g[0].faces, 12 + 6 * i, 6), {-670, 280, fronts[i], -222, 298, fronts[i] + 210});
    // A handle has 14 faces and is centred on its front, at (-670 - 222) / 2 = -446 in x and 105
    // above the lower edge.
    expect_box(bbox(g[2].faces, 14 * i, 14), {-536, 298, fronts[i] + 105 - 8, -356, 314, fronts[i] + 105 + 8});
  }
  expect_box(bbox(g[0].faces, 30, 6), {652, -280, 0, 680, 280, 722});
  expect_box(bbox(g[0].faces, 36, 6), {-216, -280, 60, 652, -252, 480});
  // Narrower: a narrower pedestal, still three drawers of (h - 120) / 3.
  const Groups n = desk_drawer(1000, 600, 750);
  // The back panel shows the pedestal's right side, now at -116. Its other end stays 48 inside the
  // edge of the top, 500 - 48 = 452, as 700 - 48 = 652 was before.
  expect_box(bbox(n[0].faces, 36, 6), {-116, -280, 60, 452, -252, 480});
  EXPECT_EQ(n[2].faces.size(), 42u);
}

TEST(FurgenDesks, LShapeDesk) {
  const Groups g = desk_lshape();
  expect_groups(g, {{C_WALNUT, "wood_dark", 18}, {C_FRAME, "metal_dark", 24}, {C_BRASS, "metal_brass", 34}});
  expect_box(bbox(g[0].faces, 0, 6), {-800, 60, 724, 800, 700, 750});
  // The second slab ends at y 62 while the first begins at 60, so the two overlap by 2 and leave
  // no open seam.
  expect_box(bbox(g[0].faces, 6, 6), {160, -700, 724, 800, 62, 750});
  const Pt2 posts[4] = {{-730, 630}, {-730, 130}, {730, 630}, {730, -630}};
  for (int i = 0; i < 4; ++i)
    expect_box(bbox(g[1].faces, 6 * i, 6), {posts[i][0] - 25, posts[i][1] - 25, 0, posts[i][0] + 25, posts[i][1] + 25, 724});
  expect_box(bbox(g[0].faces, 12, 6), {240, -630, 0, 720, -210, 724});
  // 18 corners: none at 90 degrees, so the grommet's y extent is r sin 80.
  const double ry = 40 * std::sin(80 * std::numbers::pi / 180);
  // The x extent is the full radius, 620 - 40 to 620 + 40, as corners do lie on that axis. The
  // ring rises to 752, 2 above the table top.
  expect_box(bbox(g[2].faces, 0, 20), {580, 530 - ry, 721, 660, 530 + ry, 752});
  expect_box(bbox(g[2].faces, 20, 14), {320, -194, 398.2 - 8, 640, -178, 398.2 + 8});
}

TEST(FurgenDesks, StandingDesk) {
  const Groups g = desk_standing();
  expect_groups(g, {{C_OAK, "wood_light", 6}, {C_FRAME, "metal_dark", 42}, {C_PANEL, "plastic", 6}});
  expect_box(bbox(g[1].faces, 0, 6), {-466, -314, 0, -374, 314, 46});
  expect_box(bbox(g[1].faces, 6, 6), {-462, -44, 30, -378, 44, 470});
  // The upper column starts at 430, inside the lower one that ends at 470, so the two overlap by
  // 40. It ends at 724, under the table top.
  expect_box(bbox(g[1].faces, 12, 6), {-450, -33, 430, -390, 33, 724});
  expect_box(bbox(g[1].faces, 18, 6), {374, -314, 0, 466, 314, 46});
  // The beam is the seventh box, after three for each leg, and runs from one column's centre to
  // the other: (-462 - 378) / 2 = -420.
  expect_box(bbox(g[1].faces, 36, 6), {-420, -30, 470, 420, 30, 540});
  expect_box(bbox(g[2].faces), {-190, 334, 690, 190, 346, 718});
  expect_box(bbox(desk_standing(1000, 700, 750)[1].faces, 36, 6), {-310, -30, 470, 310, 30, 540});
  for (const double w : {1400.0, 1000.0, 333.0}) {
    const Box3 b = bbox(desk_standing(w, 700, 750));
    // The comparison is exact, without a tolerance, so both sides have to come from the same half
    // width even for an odd size such as 333.
    EXPECT_EQ(b.x0, -b.x1);
  }
}

}  // namespace
}  // namespace orvu::furgen
