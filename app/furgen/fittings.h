#pragma once
// Switches and sockets on 86-type wall plates, fans, air conditioners,
// security cameras and the slim tip-out shoe cabinet.
//
// Wall plates stand on the wall plane y = 0 facing +y, centred on x = 0 with
// their bottom edge on z = 0. The part builders return bare face lists; the
// generators gather them into groups.

#include "furgen/kernel.h"

#include <tuple>
#include <utility>

namespace orvu::furgen {

// The 86-type wall plate.
inline constexpr double PANEL_W = 86.0;
inline constexpr double PANEL_T = 10.0;

inline constexpr Rgb C_ELEC_BODY{247, 246, 243};
inline constexpr Rgb C_ELEC_HOLE{46, 46, 48};
inline constexpr Rgb C_ELEC_KEY{236, 234, 229};
inline constexpr Rgb C_ELEC_MARK{186, 184, 179};
inline constexpr Rgb C_FAN_BODY{242, 241, 237};
inline constexpr Rgb C_FAN_DARK{86, 88, 92};

// ---- Wall plates, switches and sockets ----------------------------------------

// The w by h rectangle centred on (cx, cz) in the x-z plane, turned by `deg`
// from +x toward +z: lower-left, lower-right, upper-right, upper-left corner.
Outline _elec_poly(double cx, double cz, double w, double h, double deg = 0.0);
// `seg` points of the circle about (cx, cz), from (cx + r, cz) counter-clockwise.
Outline _elec_circle(double cx, double cz, double r, int seg = 20);
// The base slab, then the raised face panel.
Faces _elec_plate(double w = PANEL_W, double h = PANEL_W, double t = PANEL_T);
// A dark insert standing for a hole or port: sunk into the face panel, proud of its face.
Faces _elec_hole(double cx, double cz, double w, double h, double deg = 0.0, double y0 = 6.0,
                 double y1 = PANEL_T + 0.15);
Faces _elec_rocker(double x0, double x1, double z0, double z1, double y0 = PANEL_T - 1.5,
                   double y1 = PANEL_T + 3.6);
// Plate, keys and marks of a switch: one key for gangs <= 1, two for 2, three otherwise.
Groups _elec_sw_panel(int gangs);

// The fittings read none of their sizes.
Groups switch_1(double w, double l, double h);
Groups switch_2(double w, double l, double h);
Groups switch_3(double w, double l, double h);
Groups socket_5(double w, double l, double h);
Groups socket_16a(double w, double l, double h);
Groups socket_usb(double w, double l, double h);
Groups socket_net(double w, double l, double h);
Groups socket_tv(double w, double l, double h);
Groups socket_phone(double w, double l, double h);

// ---- Fans ---------------------------------------------------------------------------

// (light, dark, glass) of a fan head of guard radius r, its axis along y at
// height cz, its housing's back face on y0.
std::tuple<Faces, Faces, Faces> _fan_head(double cz, double r, double y0);

// Fixed models: the sizes are not read.
Groups fan_stand(double w, double l, double h);
Groups fan_desk(double w, double l, double h);
Groups fan_tower(double w, double l, double h);
Groups fan_wall(double w, double l, double h);

// ---- Air conditioners -------------------------------------------------------------

// The five indoor units are fixed models; the outdoor unit follows its sizes.
Groups ac_floor(double w, double l, double h);
Groups ac_mobile(double w, double l, double h);
Groups ac_window(double w, double l, double h);
Groups ac_cassette(double w, double l, double h);
Groups ac_duct(double w, double l, double h);
Groups ac_outdoor(double w = 800.0, double l = 320.0, double h = 580.0);

// ---- Security cameras ---------------------------------------------------------------
// The wall plate's back lies on y = -l / 2 and the camera looks toward +y.

// (white: plate, studs and arm; dark: joint block) of the shared wall mount.
std::pair<Faces, Faces> _cam_mount(double hd, double arm_z, double plate_w = 90.0, double plate_h = 200.0,
                                   double arm_r = 13.0);
// (tube, glass) of a lens looking along +y.
std::pair<Faces, Faces> _lens_y(double y0, double y1, double cx, double cz, double r, int seg = 14);

Groups cam_bullet_barrel(double w = 150.0, double l = 320.0, double h = 250.0);
Groups cam_bullet_panel(double w = 140.0, double l = 190.0, double h = 180.0);
Groups cam_bullet_twin(double w = 200.0, double l = 280.0, double h = 220.0);
Groups cam_dome_turret(double w = 120.0, double l = 140.0, double h = 230.0);
Groups cam_dome_fisheye(double w = 140.0, double l = 160.0, double h = 190.0);
Groups cam_dome_ptz(double w = 180.0, double l = 260.0, double h = 240.0);

// ---- Slim shoe cabinet (fixed model) ------------------------------------------------

Groups shoe_slim(double w, double l, double h);

}  // namespace orvu::furgen
