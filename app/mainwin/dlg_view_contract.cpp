/*
 * Implements the software view's side of the contract by forwarding each call to the View3D it
 * creates, and holds the factory slot through which a GPU view can be supplied instead. Switches
 * for spin, walking, ceiling and roof are read from the widget, while lights, curtains and doors
 * are read from its scene; changes all go through the widget's own setters.
 */
#include "mainwin/dlg_view_contract.h"

#include "view3d/view3d.h"

#include <QObject>

namespace orvu::mainwin {

// The class is matched by name through the meta-object, so subclasses count too and no Quick
// header is needed; a missing widget answers false.
bool ViewContract::is_gpu() const {
  const QWidget* w = widget();
  return w && w->inherits("QQuickWidget");
}

SoftViewContract::SoftViewContract(models::Project& project) : view(new view3d::View3D(project)) {}

QWidget* SoftViewContract::widget() const { return view; }
// The scene keeps a pointer, so the project must stay alive while this view uses it.
void SoftViewContract::set_project(models::Project& project) { view->scene().project = &project; }
void SoftViewContract::reload() { view->reload(); }
bool SoftViewContract::spin() const { return view->_spin; }
void SoftViewContract::set_spin(bool on) { view->set_spin(on); }
void SoftViewContract::reset_view() { view->reset_view(); }

std::optional<QImage> SoftViewContract::snapshot_image(const std::optional<QColor>& bg) {
  return view->snapshot_image(bg);
}

std::optional<bool> SoftViewContract::show_ceil() const { return view->show_ceil; }
std::optional<bool> SoftViewContract::show_roof() const { return view->show_roof; }
std::optional<bool> SoftViewContract::lights_on() const { return view->scene().lights_on; }
std::optional<double> SoftViewContract::curtain_open() const { return view->scene().curtain_open; }
std::optional<double> SoftViewContract::door_open() const { return view->scene().door_open; }
std::optional<bool> SoftViewContract::walk() const { return view->walk; }
void SoftViewContract::set_walk(bool on) { view->set_walk(on); }
void SoftViewContract::set_show_ceil(bool on) { view->set_show_ceil(on); }
void SoftViewContract::set_show_roof(bool on) { view->set_show_roof(on); }
void SoftViewContract::set_lights_on(bool on) { view->set_lights_on(on); }
void SoftViewContract::set_curtain_open(double v) { view->set_curtain_open(v); }
void SoftViewContract::set_door_open(double v) { view->set_door_open(v); }

void SoftViewContract::on_walk_changed(QObject* ctx, std::function<void(bool)> fn) {
  QObject::connect(view, &view3d::View3D::walk_changed, ctx, std::move(fn));
}

// The static is built on the first call, and the reference lets a caller install or replace the
// factory.
GpuViewFactory& gpu_view_factory() {
  static GpuViewFactory factory;
  return factory;
}

}  // namespace orvu::mainwin
