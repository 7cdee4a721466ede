#pragma once
// What the 3D window asks of the 3D view it hosts. Required members are pure;
// every optional one has the default the window uses for a view without it,
// so any widget that offers the required ones can serve: the software view,
// the GPU view, or a test's fake.

#include <QColor>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;
class QWidget;

namespace orvu::models {
class Project;
}
namespace orvu::view3d {
class View3D;
}

namespace orvu::mainwin {

class ViewContract {
 public:
  virtual ~ViewContract() = default;

  // ---- required
  virtual QWidget* widget() const = 0;
  virtual void set_project(models::Project& project) = 0;
  virtual void reload() = 0;
  virtual bool spin() const = 0;
  virtual void set_spin(bool on) = 0;
  virtual void reset_view() = 0;

  // ---- optional, with the window's defaults
  // The debounced rebuild; false when the view has none (then reload serves).
  virtual bool reload_soon() { return false; }
  // Sequence number of the last applied scene; present only on views that
  // build their scenes asynchronously.
  virtual std::optional<long long> applied_seq() const { return std::nullopt; }
  // A rebuild finished before it returns (asynchronous views only).
  virtual void reload_sync() { reload(); }
  virtual bool debounce_active() const { return false; }
  virtual bool worker_busy() const { return false; }
  // The current picture; none when the view cannot take one itself (then it is grabbed).
  virtual std::optional<QImage> snapshot_image(const std::optional<QColor>& bg) {
    (void)bg;
    return std::nullopt;
  }
  virtual std::optional<bool> show_ceil() const { return std::nullopt; }  // absent: false
  virtual std::optional<bool> show_roof() const { return std::nullopt; }  // absent: true
  virtual std::optional<bool> lights_on() const { return std::nullopt; }  // absent: true
  // None also when the view follows the project's own settings.
  virtual std::optional<double> curtain_open() const { return std::nullopt; }
  virtual std::optional<double> door_open() const { return std::nullopt; }
  virtual std::optional<bool> walk() const { return std::nullopt; }  // absent: false
  virtual bool can_walk() const { return false; }
  virtual void set_walk(bool on) { (void)on; }
  // The setters a view lacks leave it unchanged.
  virtual void set_show_ceil(bool on) { (void)on; }
  virtual void set_show_roof(bool on) { (void)on; }
  virtual void set_lights_on(bool on) { (void)on; }
  virtual void set_curtain_open(double v) { (void)v; }
  virtual void set_door_open(double v) { (void)v; }
  // Calls `fn` (in `ctx`'s lifetime) whenever the view enters or leaves
  // walking by itself; nothing for a view without that signal.
  virtual void on_walk_changed(QObject* ctx, std::function<void(bool)> fn) {
    (void)ctx;
    (void)fn;
  }
  // Calls `fn` (in `ctx`'s lifetime, on its thread) with the user's line for
  // each step while the view prepares a scene, and with `done` true once the
  // scene is shown; nothing for a view that draws at once.
  virtual void on_progress(QObject* ctx, std::function<void(const QString& text, bool done)> fn) {
    (void)ctx;
    (void)fn;
  }
  // The view paints through a native surface of its own (the GPU view).
  virtual bool is_gpu() const;
  // The GPU view's root scene failed to load.
  virtual bool load_failed() const { return false; }
  // Why the view, just made, cannot draw here; none when it can.
  virtual std::optional<QString> start_problem() const { return std::nullopt; }
  // Calls `fn` (in `ctx`'s lifetime) with the user's reason when the view
  // finds, once shown, that it cannot draw; nothing for a view that always does.
  virtual void on_start_failed(QObject* ctx, std::function<void(const QString& why)> fn) {
    (void)ctx;
    (void)fn;
  }
};

// The software view behind the contract; the widget is made here and owned
// by whatever layout adopts it.
class SoftViewContract : public ViewContract {
 public:
  explicit SoftViewContract(models::Project& project);

  QWidget* widget() const override;
  void set_project(models::Project& project) override;
  void reload() override;
  bool spin() const override;
  void set_spin(bool on) override;
  void reset_view() override;
  std::optional<QImage> snapshot_image(const std::optional<QColor>& bg) override;
  std::optional<bool> show_ceil() const override;
  std::optional<bool> show_roof() const override;
  std::optional<bool> lights_on() const override;
  std::optional<double> curtain_open() const override;
  std::optional<double> door_open() const override;
  std::optional<bool> walk() const override;
  bool can_walk() const override { return true; }
  void set_walk(bool on) override;
  void set_show_ceil(bool on) override;
  void set_show_roof(bool on) override;
  void set_lights_on(bool on) override;
  void set_curtain_open(double v) override;
  void set_door_open(double v) override;
  void on_walk_changed(QObject* ctx, std::function<void(bool)> fn) override;

  view3d::View3D* view;
};

// Makes the GPU view on a project; unset until that view exists. The 3D
// window tries it first and falls back to the software view when it is
// unset, throws, answers nothing, reports a failed scene or a start problem,
// or later reports that it cannot draw.
using GpuViewFactory = std::function<std::unique_ptr<ViewContract>(models::Project&)>;
GpuViewFactory& gpu_view_factory();

}  // namespace orvu::mainwin
