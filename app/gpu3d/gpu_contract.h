/*
 * Adapts one QuickView3D to the window's view contract and supplies the factory that makes the
 * adapter. Calls go straight to the view, state is read from its fields, and its signals are
 * passed on to the window's callbacks. The adapter keeps no state besides the pointer to the view.
 */
#pragma once
// The GPU view behind the 3D window's view contract. Header only: it is
// compiled into the window's library, which links this one.

#include "gpu3d/quick_view.h"
#include "mainwin/dlg_view_contract.h"

#include <QGuiApplication>
#include <QTimer>

#include <stdexcept>

namespace orvu::gpu3d {

class GpuViewContract : public mainwin::ViewContract {
 public:
  // The view is created without a parent and held by a plain pointer that this class never
  // deletes, so the calls below need the widget to be still alive.
  explicit GpuViewContract(models::Project& project) : view(new QuickView3D(project)) {}

  QWidget* widget() const override { return view; }
  void set_project(models::Project& project) override { view->project = &project; }
  void reload() override { view->reload(true); }
  bool spin() const override { return view->_spin; }
  void set_spin(bool on) override { view->set_spin(on); }
  void reset_view() override { view->reset_view(); }
  // The result is a constant, not the outcome of the reload, which comes later.
  bool reload_soon() override {
    view->reload_soon();
    return true;
  }
  std::optional<long long> applied_seq() const override { return view->_applied_seq; }
  void reload_sync() override { view->reload(true); }
  // The timer and the worker may be null; a missing one reads as inactive or idle.
  bool debounce_active() const override { return view->_debounce && view->_debounce->isActive(); }
  bool worker_busy() const override { return view->_worker && view->_worker->busy(); }
  std::optional<QImage> snapshot_image(const std::optional<QColor>& bg) override { return view->snapshot_image(bg); }
  std::optional<bool> show_ceil() const override { return view->show_ceil; }
  std::optional<bool> show_roof() const override { return view->show_roof; }
  std::optional<bool> lights_on() const override { return view->lights_on; }
  std::optional<double> curtain_open() const override { return view->curtain_open; }
  std::optional<double> door_open() const override { return view->door_open; }
  std::optional<bool> walk() const override { return view->walk; }
  bool can_walk() const override { return true; }
  void set_walk(bool on) override { view->set_walk(on); }
  void set_show_ceil(bool on) override { view->set_show_ceil(on); }
  void set_show_roof(bool on) override { view->set_show_roof(on); }
  void set_lights_on(bool on) override { view->set_lights_on(on); }
  void set_curtain_open(double v) override { view->set_curtain_open(v); }
  void set_door_open(double v) override { view->set_door_open(v); }
  void on_walk_changed(QObject* ctx, std::function<void(bool)> fn) override {
    // With ctx as the receiver, Qt drops the connection when ctx or the view is destroyed, so fn
    // is not called after its owner has gone.
    QObject::connect(view, &QuickView3D::walk_changed, ctx, std::move(fn));
  }
  void on_progress(QObject* ctx, std::function<void(const QString&, bool)> fn) override {
    // The signal carries the step as an int. Step 3 casts to PrepStep::ready and passes true as
    // the finished flag; steps 0 to 2 pass false.
    QObject::connect(view, &QuickView3D::prep_progress, ctx, [fn = std::move(fn)](int step, int k, int n) {
      fn(prep_message(PrepStep(step), k, n), PrepStep(step) == PrepStep::ready);
    });
  }
  bool load_failed() const override { return view->load_failed(); }
  std::optional<QString> start_problem() const override { return view->start_problem(); }
  void on_start_failed(QObject* ctx, std::function<void(const QString&)> fn) override {
    QObject::connect(view, &QuickView3D::start_failed, ctx, std::move(fn));
  }

  QuickView3D* view;
};

// The factory the 3D window tries first. Quick 3D draws nothing on the
// offscreen platform, so there the software view serves; where no GPU view
// can start, it throws the reason before any Quick widget exists.
inline mainwin::GpuViewFactory gpu_view_contract_factory() {
  return [](models::Project& project) -> std::unique_ptr<mainwin::ViewContract> {
    // Tested first, so an offscreen run gets null even where gpu_start_problem() would have a
    // reason to give. Null and a throw are different answers: the throw carries text.
    if (QGuiApplication::platformName() == QStringLiteral("offscreen")) return nullptr;
    if (const std::optional<QString> why = gpu_start_problem()) throw std::runtime_error(why->toStdString());
    return std::make_unique<GpuViewContract>(project);
  };
}

}  // namespace orvu::gpu3d
