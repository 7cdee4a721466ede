#pragma once
// The software 3D view: shows the project's storeys in 3D with QPainter alone
// (no graphics driver), with an orbit camera and an eye-level walk. The scene
// build and its settings live in the owned Scene; the widget forwards to it
// under the same names.
//
// Sources: view3d.cpp (state, settings, snapshots), camera.cpp (orbit and walk
// camera, pan, reset), input.cpp (pointer and key handlers), walk.cpp (walk
// mode and tick), render.cpp (painting, grid, help line).

#include "view3d/cutaway.h"
#include "view3d/scene_state.h"
#include "view3d/vec3.h"
#include "view3d/walk.h"

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QWidget>

#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <string>

class QPainter;
class QTimer;

namespace orvu::view3d {

// A paint's camera: eye, unit right / up / forward, focal length in pixels.
struct Camera {
  Vec3 eye{}, right{}, upv{}, fwd{};
  double foc = 1.0;
};

// Clips a view-space polygon to z >= near (closing edge included).
std::vector<Vec3> _clip_near(const std::vector<Vec3>& poly, double near);

class View3D : public QWidget {
  Q_OBJECT

 public:
  explicit View3D(orvu::models::Project& project, QWidget* parent = nullptr);
  ~View3D() override;

  // ---- camera and view state
  double yaw = 90.0;
  double pitch = 58.0;
  double zoom = 1.0;
  double pan_x = 0.0, pan_y = 0.0;
  bool _spin = false;
  bool show_ceil = false;
  bool show_roof = true;
  // The mouse hint over the picture; off for pictures made for elsewhere.
  bool show_hint = true;
  std::optional<QColor> _bg_override;
  bool walk = false;
  int walk_floor = 0;  // the storey walked on, chosen when the walk starts
  double eye_x = 0.0, eye_y = 0.0;
  double eye_yaw = -30.0;
  double eye_pitch = 0.0;
  std::set<std::string> _keys;
  bool _shift = false;
  std::optional<WalkData> _walk_data;
  double _near = 300.0;
  QTimer* _timer = nullptr;
  std::optional<QPointF> _drag_pt;
  std::optional<Qt::MouseButton> _drag_btn;

  // Key code -> walk key name, shared by every view, filled on first use.
  static std::map<int, std::string> _KEYMAP;

  // ---- the scene, and its fields under their own names
  Scene& scene() { return scene_; }
  const Scene& scene() const { return scene_; }
  orvu::models::Project& project() { return *scene_.project; }
  bool& lights_on() { return scene_.lights_on; }
  std::optional<double>& curtain_open() { return scene_.curtain_open; }
  std::optional<double>& door_open() { return scene_.door_open; }
  std::optional<int>& floor_filter() { return scene_.floor_filter; }
  bool& skip_mesh_models() { return scene_.skip_mesh_models; }
  std::vector<Face>& _faces() { return scene_._faces; }
  bool& _dirty() { return scene_._dirty; }
  std::vector<double>& _floor_zs() { return scene_._floor_zs; }
  auto& _furn_dz() { return scene_._furn_dz; }
  std::vector<ModelPlacement>& _extra_models() { return scene_._extra_models; }
  double& _ex() { return scene_._ex; }
  double& _cx() { return scene_._cx; }
  double& _cy() { return scene_._cy; }
  void _build() { scene_._build(); }
  Value _decor(const orvu::models::Wall* w = nullptr, const orvu::models::Opening* op = nullptr) const {
    return scene_._decor(w, op);
  }
  bool _lights_on(const orvu::models::FurnitureItem& f) const { return scene_._lights_on(f); }

  // ---- public operations
  void reload();
  void set_spin(bool on);
  void set_show_ceil(bool on);
  void set_show_roof(bool on);
  void set_lights_on(bool on);
  void set_curtain_open(std::optional<double> v);
  void set_door_open(std::optional<double> v);
  void set_walk(bool on);
  void reset_view();
  QImage snapshot_image(const std::optional<QColor>& bg = std::nullopt);
  bool save_snapshot(const QString& path);

  // ---- parts of the handlers
  Camera _camera(int w, int h) const;
  // The walls the orbit camera cuts away (none while walking).
  CutAway _cut_away();
  void _pan_by(double dx, double dy);
  // The plan point (mm) of the ground under widget point `at`; none above the horizon.
  std::optional<orvu::geom::Point> _ground_at(QPointF at) const;
  // The wheel's zoom towards the pointer (view3d/wheel_zoom.h).
  void _zoom_at(QPointF at, double delta);
  static std::optional<std::string> _key_name(int k);
  void _on_tick();
  void _walk_step(double dt);
  void _draw_grid(QPainter& p, const Vec3& eye, const Vec3& right, const Vec3& upv, const Vec3& fwd,
                  double foc);
  void _paint_hint(QPainter& p);

 Q_SIGNALS:
  void status_changed(const QString& text);
  void walk_changed(bool on);

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  // Held keys are forgotten when the focus goes: their releases go elsewhere.
  void focusOutEvent(QFocusEvent* e) override;

 private:
  // Runs a handler's work; a failure is printed and the previous state stays.
  template <class F>
  void _guarded(const char* what, F&& f) noexcept {
    try {
      f();
    } catch (const std::exception& ex) {
      std::cerr << "[3d] " << what << "：" << ex.what() << std::endl;
    } catch (...) {
      std::cerr << "[3d] " << what << std::endl;
    }
  }
  void _paint(QPainter& p);

  Scene scene_;
};

}  // namespace orvu::view3d
