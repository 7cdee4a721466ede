// The cameras of the software view: the orbit around the scene centre and the
// walk eye; panning and resetting.

#include "geom/vec.h"
#include "view3d/view3d.h"
#include "view3d/wheel_zoom.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

using orvu::geom::radians;

Camera View3D::_camera(int w, int h) const {
  Camera cam;
  const Scene& s = scene_;
  double cx = s._cx + pan_x, cy = s._cy + pan_y;
  if (!walk) {
    double az = radians(yaw), pl = radians(pitch);
    double rad = (s._ex * 2.5 + 2600.0) / zoom;
    cam.eye = {cx + rad * std::cos(pl) * std::cos(az), cy + rad * std::cos(pl) * std::sin(az),
               rad * std::sin(pl)};
    // Aimed low on the house, higher once a roof stands over it.
    const double aim = std::max(WALL_H * 0.35, s._roof_top * 0.4);
    cam.fwd = _norm3({cx - cam.eye[0], cy - cam.eye[1], aim - cam.eye[2]});
  } else {
    double az = radians(eye_yaw), pl = radians(eye_pitch);
    cam.eye = {eye_x, eye_y, eye_z_at(*s.project, eye_x, eye_y, walk_floor)};
    cam.fwd = _norm3({std::cos(pl) * -std::sin(az), std::cos(pl) * std::cos(az), -std::sin(pl)});
  }
  cam.right = _norm3(_cross({0.0, 0.0, 1.0}, cam.fwd));
  if (!(std::abs(cam.right[0]) + std::abs(cam.right[1]) >= 1e-6)) cam.right = {-1.0, 0.0, 0.0};
  cam.upv = _norm3(_cross(cam.fwd, cam.right));
  cam.foc = std::min(w, h) * 1.9;
  return cam;
}

CutAway View3D::_cut_away() {
  if (walk) return {};
  const double az = radians(yaw);
  return CutAway(room_sides(scene_), std::cos(az), std::sin(az));
}

void View3D::_pan_by(double dx, double dy) {
  double m = std::min(width(), height());
  if (m == 0) m = 1;
  double foc = 1.9 * m;
  double r = (scene_._ex * 2.5 + 2600.0) / std::max(0.05, zoom);
  double k = r / foc;
  double az = radians(yaw), pl = radians(pitch);
  double rx = std::sin(az), ry = -std::cos(az);
  double ux = -std::cos(az) * std::sin(pl), uy = -std::sin(az) * std::sin(pl);
  pan_x += (-rx * dx + ux * dy) * k;
  pan_y += (-ry * dx + uy * dy) * k;
  update();
}

std::optional<orvu::geom::Point> View3D::_ground_at(QPointF at) const {
  if (width() < 1 || height() < 1) return std::nullopt;
  const Camera cam = _camera(width(), height());
  const double sx = (at.x() - width() / 2.0) / cam.foc, sy = (height() / 2.0 - at.y()) / cam.foc;
  Vec3 ray;
  for (int k = 0; k < 3; ++k) ray[k] = cam.fwd[k] + sx * cam.right[k] + sy * cam.upv[k];
  if (!(ray[2] < -1e-6) || !(cam.eye[2] > 0.0)) return std::nullopt;
  const double s = cam.eye[2] / -ray[2];
  if (!(s < 1e7)) return std::nullopt;
  return orvu::geom::Point{cam.eye[0] + s * ray[0], cam.eye[1] + s * ray[1]};
}

void View3D::_zoom_at(QPointF at, double delta) {
  const auto ground = _ground_at(at);
  const double z1 = std::max(0.35, std::min(6.0, zoom / wheel_zoom_ratio(delta)));
  const double ratio = zoom / z1;  // the eye's distance shrinks by this
  zoom = z1;
  if (!ground || !std::isfinite(ratio)) return;
  pan_x += wheel_zoom_shift(ground->x - (scene_._cx + pan_x), ratio);
  pan_y += wheel_zoom_shift(ground->y - (scene_._cy + pan_y), ratio);
  // The eye looks a little above its orbit centre, so the point drifts by a
  // few pixels: one more step puts it back under the pointer.
  if (const auto now = _ground_at(at)) {
    pan_x += ground->x - now->x;
    pan_y += ground->y - now->y;
  }
}

void View3D::reset_view() {
  if (walk) {
    auto [x, y, heading] = walk_start(project(), {scene_._cx, scene_._cy, yaw}, walk_floor);
    eye_x = x;
    eye_y = y;
    eye_yaw = heading;
    eye_pitch = 0.0;
  } else {
    yaw = 90.0;
    pitch = 58.0;
    zoom = 1.0;
    pan_x = 0.0;
    pan_y = 0.0;
  }
  update();
}

}  // namespace orvu::view3d
