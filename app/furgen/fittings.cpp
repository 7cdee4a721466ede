// Wall plates, switches and sockets, and the catalogue rows of the fittings,
// doors, windows, openings and balustrades.

#include "furgen/fittings.h"

#include "furgen/catalogue.h"
#include "furgen/openings.h"
#include "furgen/rows.h"

#include <cmath>
#include <numbers>
#include <vector>

namespace orvu::furgen {

namespace {
const mesh::MatPreset& plastic() { return MAT()["plastic"]; }

// One insert in the face panel: centre, size, turn in degrees and front depth. The default front
// lies 0.15 beyond the panel face, since equal depths would put two surfaces in one plane. As y1
// comes last, an entry that sets it must also spell out deg.
struct Insert {
  double cx, cz, w, h, deg = 0.0, y1 = PANEL_T + 0.15;
};

Faces inserts(std::initializer_list<Insert> list) {
  Faces out;
  // Inserts start at y = 6, inside the face panel, which spans 4.5 to 10 on the default plate.
  // They are gathered in one list and so share one group and colour.
  for (const Insert& s : list) extend(out, _elec_hole(s.cx, s.cz, s.w, s.h, s.deg, 6.0, s.y1));
  return out;
}

// The label strip above the network, television and telephone outlets.
Faces label_strip() { return box(-11.0, PANEL_T + 0.15, 67.0, 11.0, PANEL_T + 0.3, 72.0); }

// Serves the sockets that consist of a plate and dark inserts only; those with a label or a metal
// pin build their own groups.
Groups plate_and_holes(Faces holes) {
  Groups g{group(C_ELEC_BODY, _elec_plate(), plastic()), group(C_ELEC_HOLE, std::move(holes), plastic())};
  return _finish(g);
}
}  // namespace

Outline _elec_poly(double cx, double cz, double w, double h, double deg) {
  const double a = deg * std::numbers::pi / 180.0;
  const double c = std::cos(a), s = std::sin(a);
  Outline pts;
  // The signs walk round the rectangle in order, so consecutive points are neighbouring corners
  // and the outline does not cross itself.
  for (const auto& [sx, sz] : {Pt2{-1, -1}, Pt2{1, -1}, Pt2{1, 1}, Pt2{-1, 1}}) {
    const double dx = sx * w / 2.0, dz = sz * h / 2.0;
    // A plain rotation about the centre. With w = 4, h = 10 and deg = 90, the lower-right corner
    // (2, -5) lands at (cx + 5, cz + 2).
    pts.push_back({cx + dx * c - dz * s, cz + dx * s + dz * c});
  }
  return pts;
}

Outline _elec_circle(double cx, double cz, double r, int seg) { return ellipse(cx, cz, r, r, seg); }

Faces _elec_plate(double w, double h, double t) {
  Faces out = rbox(-w / 2.0, 0.0, 0.0, w / 2.0, 0.45 * t, h, 8.0, 4);
  extend(out, rbox(-w / 2.0 + 3.2, 0.45 * t, 3.2, w / 2.0 - 3.2, t, h - 3.2, 4.6, 4));
  return out;
}

Faces _elec_hole(double cx, double cz, double w, double h, double deg, double y0, double y1) {
  return prism_xz(_elec_poly(cx, cz, w, h, deg), y0, y1);
}

// By default a key starts 1.5 behind the panel face, at 8.5, so it has no gap at its foot, and
// ends at 13.6.
Faces _elec_rocker(double x0, double x1, double z0, double z1, double y0, double y1) {
  return rbox(x0, y0, z0, x1, y1, z1, 2.8, 3);
}

Groups _elec_sw_panel(int gangs) {
  // Each pair is the start and end of a key along x, not a point. The keys together always span
  // -29 to 29: two are 26.8 wide with a gap of 4.4, three are 17.2 wide with gaps of 3.2.
  std::vector<Pt2> spans;
  if (gangs <= 1)
    spans = {{-29.0, 29.0}};
  else if (gangs == 2)
    spans = {{-29.0, -2.2}, {2.2, 29.0}};
  else
    spans = {{-29.0, -11.8}, {-8.6, 8.6}, {11.8, 29.0}};
  Faces keys, marks;
  // This must equal the rocker's default y1, because the marks are laid on the key fronts. If only
  // one of them changes, the marks float or sink.
  const double yf = PANEL_T + 3.6;
  for (const auto& [x0, x1] : spans) {
    extend(keys, _elec_rocker(x0, x1, 14.0, 72.0));
    const double cx = (x0 + x1) / 2.0;
    // The mark is 10 wide, which fits even the 17.2 keys, and sits low on the key. For the left
    // key of two, cx is -15.6 and the mark runs from -20.6 to -10.6.
    extend(marks, box(cx - 5.0, yf, 22.0, cx + 5.0, yf + 0.15, 26.0));
  }
  Groups g{group(C_ELEC_BODY, _elec_plate(), plastic()), group(C_ELEC_KEY, std::move(keys), plastic()),
           group(C_ELEC_MARK, std::move(marks), plastic())};
  return _finish(g);
}

// The unnamed sizes keep the signature shared by the generators in the catalogue rows.
Groups switch_1(double, double, double) { return _elec_sw_panel(1); }
Groups switch_2(double, double, double) { return _elec_sw_panel(2); }
Groups switch_3(double, double, double) { return _elec_sw_panel(3); }

Groups socket_5(double, double, double) {
  // The first two slots are the upright pair; the other three form the group below. The left slot
  // turns by -20 and the right by 20, which leans both tops inward toward the middle slot.
  return plate_and_holes(inserts({{-5.8, 63.0, 3.4, 9.0},
                                  {5.8, 63.0, 3.4, 9.0},
                                  {0.0, 36.5, 3.4, 9.0},
                                  {-8.4, 23.5, 3.4, 9.0, -20.0},
                                  {8.4, 23.5, 3.4, 9.0, 20.0}}));
}

Groups socket_16a(double, double, double) {
  return plate_and_holes(
      inserts({{0.0, 56.0, 4.8, 11.0}, {-11.0, 32.0, 4.8, 11.0, -18.0}, {11.0, 32.0, 4.8, 11.0, 18.0}}));
}

Groups socket_usb(double, double, double) {
  // The slots sit higher than in socket_5 to leave room for the two ports, which fill z = 13 to
  // 19. The ports give 0.0 for the turn only to reach the depth, and end 0.05 further out than the
  // slots.
  return plate_and_holes(inserts({{-5.8, 69.0, 3.2, 8.0},
                                  {5.8, 69.0, 3.2, 8.0},
                                  {0.0, 48.0, 3.2, 8.0},
                                  {-8.2, 37.0, 3.2, 8.0, -20.0},
                                  {8.2, 37.0, 3.2, 8.0, 20.0},
                                  {-9.0, 16.0, 11.0, 6.0, 0.0, PANEL_T + 0.2},
                                  {9.0, 16.0, 11.0, 6.0, 0.0, PANEL_T + 0.2}}));
}

Groups socket_net(double, double, double) {
  Faces port = _elec_hole(0.0, 43.0, 17.0, 20.0, 0.0, 6.0, PANEL_T + 0.6);
  // The bar begins where the port's front ends, at PANEL_T + 0.6, and stays within its outline,
  // whose top is at z = 53. It shares the port's colour, so only its relief sets it apart.
  extend(port, box(-6.0, PANEL_T + 0.6, 50.0, 6.0, PANEL_T + 0.9, 52.6));
  Groups g{group(C_ELEC_BODY, _elec_plate(), plastic()), group(C_ELEC_HOLE, std::move(port), plastic()),
           group(C_ELEC_MARK, label_strip(), plastic())};
  return _finish(g);
}

Groups socket_tv(double, double, double) {
  // The pieces are stacked in depth: the dark disc ends at PANEL_T + 0.5, and the chrome pin
  // starts there and reaches 2.7 further out. The pin needs its own group because its material
  // differs.
  Groups g{
      group(C_ELEC_BODY, _elec_plate(), plastic()),
      group(C_ELEC_HOLE, prism_xz(_elec_circle(0.0, 43.0, 5.8), 6.0, PANEL_T + 0.5), plastic()),
      group(C_CHROME, prism_xz(_elec_circle(0.0, 43.0, 1.8), PANEL_T + 0.5, PANEL_T + 3.2), MAT()["chrome"]),
      group(C_ELEC_MARK, label_strip(), plastic())};
  return _finish(g);
}

Groups socket_phone(double, double, double) {
  // The port's top is at z = 50, well clear of the label strip, which starts at 67.
  Groups g{group(C_ELEC_BODY, _elec_plate(), plastic()),
           group(C_ELEC_HOLE, _elec_hole(0.0, 44.0, 11.0, 12.0, 0.0, 6.0, PANEL_T + 0.5), plastic()),
           group(C_ELEC_MARK, label_strip(), plastic())};
  return _finish(g);
}

std::vector<GenModelSpec> fittings_rows() {
  const auto& row = gen_row;
  // An empty `none` marks a row without stretching. The railings also pass it as their last
  // argument, where the other rows give a plan name.
  const std::optional<std::string> none, stretch = "stretch";
  const char *elec = "开关插座", *appl = "电器", *cam = "安防", *door = "门", *win = "窗", *rail = "栏杆";
  // The openings' depth is the real-valued casing depth.
  const auto opening = [&](int no, const char* key, const char* name, int w, int h, Generator gen,
                           const char* plan) {
    // Category and stretching are the same for every opening, so the entries give only number,
    // key, name, width, height, generator and plan.
    return GenModelSpec{no,       key,     name,           "门洞", Value(w), Value(OPEN_FD),
                        Value(h), stretch, std::move(gen), plan};
  };
  // Numbers run from 109 to 155 without a gap and the keys are distinct, so a new row needs a
  // fresh number and key. Sizes are width, depth, height. The switches and sockets ignore them, so
  // their 86, 14, 86 must be kept in step with the geometry by hand: the deepest part, a switch
  // mark, ends at 13.75. Four of the openings share the plan "opening_arch", though each has its
  // own generator.
  return {
      row(109, "gen_switch_1", "单联开关", elec, 86, 14, 86, none, switch_1, "switch_1"),
      row(110, "gen_switch_2", "双联开关", elec, 86, 14, 86, none, switch_2, "switch_2"),
      row(111, "gen_switch_3", "三联开关", elec, 86, 14, 86, none, switch_3, "switch_3"),
      row(112, "gen_socket_5", "五孔插座", elec, 86, 14, 86, none, socket_5, "socket_5"),
      row(113, "gen_socket_16a", "16A三孔插座", elec, 86, 14, 86, none, socket_16a, "socket_16a"),
      row(114, "gen_socket_usb", "五孔USB插座", elec, 86, 14, 86, none, socket_usb, "socket_usb"),
      row(115, "gen_socket_net", "网络插座", elec, 86, 14, 86, none, socket_net, "socket_net"),
      row(116, "gen_socket_tv", "电视插座", elec, 86, 14, 86, none, socket_tv, "socket_tv"),
      row(117, "gen_socket_phone", "电话插座", elec, 86, 14, 86, none, socket_phone, "socket_phone"),
      row(118, "gen_fan_stand", "落地风扇", appl, 360, 340, 1250, none, fan_stand, "fan_stand"),
      row(119, "gen_fan_tower", "塔扇", appl, 280, 280, 1050, none, fan_tower, "fan_tower"),
      row(120, "gen_fan_desk", "台扇", appl, 280, 260, 480, none, fan_desk, "fan_desk"),
      row(121, "gen_fan_wall", "壁扇", appl, 420, 270, 420, none, fan_wall, "fan_wall"),
      row(122, "gen_ac_floor", "立式圆柱柜机", appl, 420, 420, 1790, none, ac_floor, "ac_floor"),
      row(123, "gen_ac_mobile", "移动空调", appl, 460, 400, 840, none, ac_mobile, "ac_mobile"),
      row(124, "gen_ac_window", "窗式空调", appl, 660, 470, 410, none, ac_window, "ac_window"),
      row(125, "gen_ac_cassette", "吸顶四面出风空调", appl, 830, 830, 250, none, ac_cassette, "ac_cassette"),
      row(126, "gen_ac_duct", "风管机出风口", appl, 900, 110, 104, none, ac_duct, "ac_duct"),
      row(127, "gen_ac_outdoor", "空调室外机", appl, 800, 320, 580, none, ac_outdoor, "ac_outdoor"),
      row(128, "gen_cam_bullet_barrel", "室外枪机 · 经典筒型", cam, 150, 320, 250, none, cam_bullet_barrel,
          "cam_bullet_barrel"),
      row(129, "gen_cam_bullet_panel", "室外枪机 · 平板型", cam, 140, 190, 180, none, cam_bullet_panel,
          "cam_bullet_panel"),
      row(130, "gen_cam_bullet_twin", "室外枪机 · 双目型", cam, 200, 280, 220, none, cam_bullet_twin,
          "cam_bullet_twin"),
      row(131, "gen_cam_dome_turret", "室外球机 · 半球型", cam, 120, 140, 230, none, cam_dome_turret,
          "cam_dome_turret"),
      row(132, "gen_cam_dome_fisheye", "室外球机 · 鱼眼全景", cam, 140, 160, 190, none, cam_dome_fisheye,
          "cam_dome_fisheye"),
      row(133, "gen_cam_dome_ptz", "室外球机 · 云台型", cam, 180, 260, 240, none, cam_dome_ptz,
          "cam_dome_ptz"),
      row(134, "gen_shoe_slim", "超薄翻斗鞋柜", "柜类", 700, 250, 950, none, shoe_slim, "shoe_slim"),
      row(135, "gen_door_single", "单开门", door, 880, 120, 2000, none, door_single, "door_single"),
      row(136, "gen_door_double", "双开门", door, 1500, 120, 2000, none, door_double, "door_double"),
      row(137, "gen_door_parent_child", "子母门", door, 1200, 120, 2000, none, door_parent_child,
          "door_parent_child"),
      row(138, "gen_door_slide", "推拉门", door, 1400, 100, 2000, none, door_slide, "door_slide"),
      row(139, "gen_door_glass", "玻璃门", door, 900, 100, 2000, none, door_glass, "door_glass"),
      row(140, "gen_window_open", "平开窗", win, 1200, 80, 1500, none, window_open, "window_open"),
      row(141, "gen_window_slide", "推拉窗", win, 1800, 70, 1500, none, window_slide, "window_slide"),
      row(142, "gen_window_louver", "百叶窗", win, 900, 70, 1500, none, window_louver, "window_louver"),
      row(143, "gen_window_fix", "固定窗", win, 1500, 60, 1800, none, window_fix, "window_fix"),
      row(144, "gen_window_floor", "落地窗", win, 2400, 100, 2400, none, window_floor, "window_floor"),
      row(145, "gen_window_tilt", "上悬窗", win, 600, 80, 600, none, window_tilt, "window_tilt"),
      row(146, "gen_window_lattice", "花格窗", win, 1200, 80, 1500, none, window_lattice, "window_lattice"),
      opening(147, "gen_opening_rect", "方形门洞", 900, 2200, opening_square, "opening"),
      opening(148, "gen_opening_arch", "拱形门洞", 1200, 2400, opening_arch, "opening_arch"),
      opening(149, "gen_opening_round", "圆形门洞", 1400, 1400, opening_round, "opening_arch"),
      opening(150, "gen_opening_point", "尖拱门洞", 1200, 2400, opening_point, "opening_arch"),
      opening(151, "gen_opening_garden", "花园门洞", 1400, 2400, opening_garden, "opening_arch"),
      row(152, "gen_rail_glass", "玻璃栏杆", rail, 1500, 90, 1100, stretch, rail_glass, none),
      row(153, "gen_rail_vert", "竖杆护栏", rail, 1500, 80, 1100, stretch, rail_vert, none),
      row(154, "gen_rail_iron", "铁艺栏杆", rail, 1500, 70, 1100, stretch, rail_iron, none),
      row(155, "gen_rail_wood", "木质扶手栏杆", rail, 1500, 110, 1050, stretch, rail_wood, none),
  };
}

}  // namespace orvu::furgen
