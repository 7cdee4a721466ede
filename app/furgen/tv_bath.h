#pragma once
// TV feature walls and their kit, TV consoles, wall art, and the bathroom
// fittings: vanity building blocks, the mirror cabinet, shower trays, glass
// runs, enclosures, the shower column and shower heads.
//
// The TV-frame rule (`tv_frame_size`, `TV_NICHE_Y`, `TV_MOUNT_GAP`,
// `TVWALL_BACK_T`) is also read at run time by the plan editor and the
// fit-out, which hang a TV in a TV wall's opening.

#include "furgen/kernel.h"

#include <array>
#include <optional>
#include <string_view>
#include <tuple>
#include <utility>

namespace orvu::furgen {

// TV-wall sizes.
inline constexpr double TV_W = 1450.0;
inline constexpr double TV_H = 840.0;
inline constexpr double TV_BOTTOM = 750.0;
inline constexpr double TV_PAD = 45.0;
inline constexpr double TV_LINER_IN = 10.0;
inline constexpr double TV_NICHE_Y = 8.0;
inline constexpr double TV_MOUNT_GAP = 5.0;

// Back-panel thickness of each TV wall by catalogue key; each wall builds its
// back panel exactly this thick, which is where the callers hang the TV from.
inline constexpr std::array<std::pair<std::string_view, double>, 8> TVWALL_BACK_T{{
    {"gen_tvwall_stone", 60.0},
    {"gen_tvwall_slat", 50.0},
    {"gen_tvwall_marble", 70.0},
    {"gen_tvwall_curve", 80.0},
    {"gen_tvwall_storage", 40.0},
    {"gen_tvwall_arch", 70.0},
    {"gen_tvwall_vitrine", 50.0},
    {"gen_tvwall_frame", 60.0},
}};
// The TVWALL_BACK_T entry of `gen_key` (exact match), none for other keys.
std::optional<double> tvwall_back_t(std::string_view gen_key);

// TV-wall colours.
inline constexpr Rgb C_TVW_STONE{232, 229, 223};
inline constexpr Rgb C_TVW_GRAY{146, 143, 138};
inline constexpr Rgb C_TVW_BLACK{42, 43, 45};
inline constexpr Rgb C_TVW_BEZEL{28, 29, 31};
inline constexpr Rgb C_TVW_SHELF{54, 52, 50};
inline constexpr Rgb C_TVW_OAK{192, 158, 112};
inline constexpr Rgb C_TVW_WALNUT{108, 80, 58};
inline constexpr Rgb C_TVW_SLAT{156, 124, 84};
inline constexpr Rgb C_TVW_TRAV{219, 210, 193};
inline constexpr Rgb C_TVW_CREAM{233, 226, 214};
inline constexpr Rgb C_TVW_MARBLE{226, 227, 229};
inline constexpr Rgb C_TVW_GLASS{198, 214, 216};
inline constexpr Rgb C_TVW_LED{168, 206, 230};

// Shared furniture colours the catalogue header does not hold yet.
inline constexpr Rgb C_LED_STRIP{150, 198, 226};
inline constexpr Rgb C_STONE_DARK{74, 73, 71};

// Wall-art colours.
inline constexpr Rgb C_ART_SKY{172, 192, 205};
inline constexpr Rgb C_ART_SAND{214, 198, 168};
inline constexpr Rgb C_ART_HILL{96, 106, 108};
inline constexpr Rgb C_ART_SEA{116, 146, 158};
inline constexpr Rgb C_ART_SUN{222, 188, 140};
inline constexpr Rgb C_ART_INK{54, 58, 62};
inline constexpr Rgb C_ART_RED{176, 86, 68};
inline constexpr Rgb C_ART_GOLD{198, 168, 108};
inline constexpr Rgb C_ART_FRAME{58, 56, 54};
inline constexpr Rgb C_ART_FRAME_WOOD{176, 146, 106};
inline constexpr Rgb C_ART_MAT{243, 240, 233};

// Bathroom sizes and colours.
inline constexpr double SHOWER_H = 2000.0;
inline constexpr double SHOWER_TRAY_H = 60.0;
inline constexpr double SHOWER_GLASS_T = 10.0;
inline constexpr Rgb C_SHOWER_GLASS{212, 222, 226};
inline constexpr Rgb C_SHOWER_FROST{228, 233, 235};
inline constexpr Rgb C_SHOWER_TRAY{247, 246, 243};
inline constexpr Rgb C_SHOWER_BLACK{40, 42, 44};
inline constexpr Rgb C_SHOWER_DRAIN{152, 156, 160};
inline constexpr Rgb C_SHOWER_HEAD_DARK{34, 36, 38};
inline constexpr Rgb C_VAN_GRAY{82, 86, 90};
inline constexpr Rgb C_VAN_GRAPHITE{52, 56, 60};
inline constexpr Rgb C_VAN_DRAIN{120, 124, 128};

// ---- TV-wall kit -----------------------------------------------------------

// The TV opening of a wall: left, right, bottom and top edge.
struct TvVoid {
  double vx0, vx1, vz0, vz1;
  bool operator==(const TvVoid&) const = default;
};
TvVoid _tv_void(double w, double h);

// (screen width, screen height, screen bottom) of the TV that fills the opening
// of a TV wall of width w and height h; absent stands for the default size
// (0 is a size).
std::tuple<double, double, double> tv_frame_size(std::optional<double> w = std::nullopt,
                                                 std::optional<double> h = std::nullopt);

// A face layer x0..x1 by z0..z1, yb..yf deep, cut around an opening: up to four
// boxes (below, above, left, right), none thinner than 0.5 mm.
Faces _face_minus_void(double x0, double x1, double z0, double z1, double yb, double yf, double vx0,
                       double vx1, double vz0, double vz1);

// (niche liner on the plane py, empty screen slot, empty bezel slot).
std::tuple<Faces, Faces, Faces> _tvwall_screen(double py);

// (top, bottom) of a console band of height box_h under the TV; `lift` floats
// it 170 to 260 above the floor.
std::pair<double, double> _tvwall_layout(double w, double h, double box_h, bool lift);

// The LED group of a TV wall, holding `led` itself.
Groups _tvwall_led(Faces led);

// ---- TV walls and consoles ---------------------------------------------------

Groups tvwall_stone(double w = 3000.0, double l = 280.0, double h = 2500.0);
Groups tvwall_wood_slat(double w = 3200.0, double l = 240.0, double h = 2500.0);
Groups tvwall_microcement_arch(double w = 3000.0, double l = 300.0, double h = 2500.0);
Groups tvwall_glass_vitrine(double w = 3200.0, double l = 340.0, double h = 2500.0);
Groups tvwall_metal_frame(double w = 3000.0, double l = 300.0, double h = 2500.0);
Groups tvwall_luxury_marble(double w = 3600.0, double l = 300.0, double h = 2600.0);
Groups tvwall_curve_cream(double w = 2800.0, double l = 320.0, double h = 2400.0);
Groups tvwall_wall_storage(double w = 3600.0, double l = 380.0, double h = 2500.0);

Groups _tv_console(double w, double l, double h, bool oak = false);
Groups tv_console_fixed(double w = 1800.0, double l = 400.0, double h = 420.0);
Groups tv_console_oak(double w = 1600.0, double l = 420.0, double h = 450.0);

// ---- Wall art ------------------------------------------------------------------

// The corners (x0, z0), (x1, z0), (x1, z1), (x0, z1) of an x-z rectangle.
Outline _art_poly(double x0, double z0, double x1, double z1);
// Paints "landscape", "line" or (any other kind) the field picture into the
// x-z rectangle, seen from +y: background on yb..yb+2, foreground on
// yb+1..yb+t. Colours come in order of first painting.
ColourFaces _art_scene(std::string_view kind, double x0, double z0, double x1, double z1, double yb,
                       double t = 4.0);
// One framed picture; `frame_mat`, when given, selects the wooden frame.
Groups _art_board(double w, double h, double d, double fw, double mw = 0.0,
                  std::string_view kind = "landscape", const mesh::MatPreset* frame_mat = nullptr);
Groups art_single(double w = 700.0, double l = 42.0, double h = 950.0);
Groups art_triptych(double w = 1350.0, double l = 42.0, double h = 800.0);
Groups art_canvas(double w = 800.0, double l = 32.0, double h = 1000.0);

// ---- Vanity building blocks ------------------------------------------------------
// They return bare face lists; the colour and preset arguments are the
// caller's and change nothing in the result.

// (body, front, metal) of a floor-standing vanity cabinet.
std::tuple<Faces, Faces, Faces> _vanity_cab(double w, double d, double ztop, const Rgb& body_col,
                                            const mesh::MatPreset& body_mat, const Rgb& front_col,
                                            const mesh::MatPreset& front_mat, const Rgb& metal_col,
                                            const mesh::MatPreset& metal_mat, int doors = 2, int drawers = 0,
                                            double kick = 80.0, double t = 18.0);

Outline _oval_pts(double cx, double cy, double rx, double ry, int seg = 30);
// (cx, cy, rx, ry) of the basin on a cabinet w by d.
std::array<double, 4> _basin_size(double w, double d, std::string_view kind = "under");
// A counter slab; with `hole` (hx0, hy0, hx1, hy1) the strips around it.
Faces _vanity_top(double w, double d, double zt, double t = 38.0, double side = 10.0, double back = 6.0,
                  double front = 12.0, std::optional<std::array<double, 4>> hole = std::nullopt,
                  double r = 0.0);
Faces _vanity_top_under(double w, double d, double zt, double t = 38.0, double side = 10.0, double back = 6.0,
                        double front = 12.0);
// (ceramic faces, drain faces) of a basin of kind "under", "over" or "square".
std::pair<Faces, Faces> _vanity_basin(double w, double d, double ztop, std::string_view kind,
                                      const Rgb& cer_col, const mesh::MatPreset& cer_mat, const Rgb& dark_col,
                                      const mesh::MatPreset& dark_mat);
Faces _vanity_faucet(double d, double ztop, const Rgb& chrome, const mesh::MatPreset& chrome_mat);

// (glass, frame, glow) of a mirror above a vanity; the frame is built when
// `frame` is given, the glow when `led` is set.
std::tuple<Faces, Faces, Faces> _mirror_round(double w, double d, double z0, double z1, const Rgb& mir_col,
                                              const mesh::MatPreset& mir_mat,
                                              std::optional<Rgb> frame = std::nullopt,
                                              const mesh::MatPreset* frame_mat = nullptr, bool led = false);
std::tuple<Faces, Faces, Faces> _mirror_rect(double w, double d, double z0, double z1, const Rgb& mir_col,
                                             const mesh::MatPreset& mir_mat,
                                             std::optional<Rgb> frame = std::nullopt,
                                             const mesh::MatPreset* frame_mat = nullptr, bool led = false);
// (body, mirror, metal, glow) of a wall cabinet above a vanity.
std::tuple<Faces, Faces, Faces, Faces> _mirror_cabinet(double w, double d, double z0, double z1,
                                                       const Rgb& body_col, const mesh::MatPreset& body_mat,
                                                       const Rgb& mir_col, const mesh::MatPreset& mir_mat,
                                                       const Rgb& metal_col, const mesh::MatPreset& metal_mat,
                                                       const Rgb& led_col, const mesh::MatPreset& led_mat);

Groups mirror_cabinet(double w = 800.0, double l = 150.0, double h = 900.0);

// ---- Showers -----------------------------------------------------------------------

// (tray, drain) centred on the origin, the drain toward the (-x, -y) corner.
std::pair<Faces, Faces> _shower_tray(double w, double d, double h = SHOWER_TRAY_H, double rim = 46.0);
// (glass, metal) of glass panels along a plan polyline, with rails when
// rail > 0 and square posts at both ends when `post` is set.
std::pair<Faces, Faces> _glass_run(const Outline& pts, double z0, double z1, double t = SHOWER_GLASS_T,
                                   double rail = 0.0, bool post = false);
Rgb glass_col_of(std::string_view frame);

Groups shower_enclosure(double w = 900.0, double l = 900.0, double h = SHOWER_H,
                        std::string_view kind = "corner", std::string_view frame = "chrome");
Groups shower_set(double w = 250.0, double l = 250.0, double h = 1100.0);
Groups shower_head(double w = 280.0, double l = 340.0, double h = 1150.0, std::string_view kind = "round");

}  // namespace orvu::furgen
