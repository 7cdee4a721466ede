#pragma once
// The right page "参数修改": one form for whatever the canvas has selected
// (the project when nothing is). A form is never edited in place: each
// refresh throws the old container away and builds a new one from the model
// (a wall, opening or item form that would come out the same stays as it is),
// and every control hands its value to a setter that runs the edit cycle
// (undo snapshot, change, regenerate, the window's change handler, which
// refreshes this panel). The class's methods are spread by form:
// property_panel.cpp (frame, row builders, dispatch, edit cycle),
// prop_project.cpp, prop_wall.cpp, prop_opening.cpp, prop_furn.cpp,
// prop_garden.cpp (plants and holes), prop_lamp.cpp, prop_struct.cpp
// (elevation, beams, wall attachment), prop_surface.cpp, prop_setters.cpp
// (the value setters of walls, openings and the project), prop_room.cpp (the
// room form and its timber-floor section), prop_room_set.cpp (the room
// setters), prop_fence.cpp (a foundation pad's fence ring) and prop_text.cpp
// (the text note form).

#include "base/value.h"
#include "canvas/canvas.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;
class QSpinBox;

namespace orvu::models {
class Project;
struct Wall;
struct Opening;
struct FurnitureItem;
struct Room;
}  // namespace orvu::models

namespace orvu::mainwin {

class MainWindow;
class WrapButton;

class _PropertyPanel : public QWidget {
  Q_OBJECT

 public:
  using Sel = canvas::SelectionRef;
  using Item = std::shared_ptr<models::FurnitureItem>;
  using RoomPtr = std::shared_ptr<models::Room>;
  // (display text, item data) pairs of a combo row.
  using ComboItems = std::vector<std::pair<QString, QVariant>>;

  explicit _PropertyPanel(MainWindow& win);

  // Throws the current form away and builds the one for `sel` (the project form for none).
  void refresh(const std::optional<Sel>& sel);

  MainWindow& win;
  QScrollArea* scroll = nullptr;
  QWidget* body = nullptr;
  QFormLayout* form = nullptr;
  // Per wall uid: whether its two heights are edited as one (missing = linked).
  std::map<std::string, bool, std::less<>> _wall_h_link;
  // The name field of the latest project form.
  QLineEdit* name_edit = nullptr;
  // What the last refresh was given, and how many refreshes ran.
  std::optional<Sel> shown;
  int refreshes = 0;

  // ---- frame (property_panel.cpp)
  void _new_form();
  void _adapt_texts();
  // Form builders by selection kind, in the order refresh tries them. A
  // later form adds its entry here.
  using FormFn = void (_PropertyPanel::*)(const Sel&);
  static std::vector<std::pair<std::string, FormFn>>& form_table();

  // ---- row builders
  void _row(const QString& name, QWidget* widget);
  QComboBox* _combo_row(const QString& name, const ComboItems& items, const QVariant& cur,
                        std::function<void(const QVariant&)> on_pick);
  QPushButton* _color_row(const QString& name, const QString& cur, std::function<void(const QString&)> cb);
  void _title(const QString& t);
  QLabel* _note(const QString& text, const QString& css = QStringLiteral("color:#888;"));
  WrapButton* _btn(const QString& text, std::function<void()> on_click = {});
  // A full-width row.
  void _full(QWidget* w);

  // ---- edit cycle and slot guard
  // What an edit reaches: the plan (regeneration and the window's change
  // handler, which rebuilds this panel), or only the project's settings (the
  // unsaved flag; the form stays, so Tab goes on to the next field).
  enum class Reach { plan, settings };
  // One undo snapshot, `change`, then what `reach` asks for. A change that
  // throws is rolled back to the snapshot.
  void _edit(const std::function<void()>& change, Reach reach = Reach::plan);
  // Takes the newest undo snapshot back off the list; with `restore` the
  // project returns to it (a change that failed half-way).
  void _withdraw(bool restore);
  // A callback that runs `fn` as one canvas command: what it throws never
  // crosses the event loop, the model keeps its previous state and the status
  // line says so.
  std::function<void()> _safe(std::function<void()> fn);
  template <class A>
  std::function<void(A)> _safe1(std::function<void(A)> fn) {
    return [this, fn = std::move(fn)](A a) { _safe([&] { fn(a); })(); };
  }
  void _status(const QString& text, int ms = 0);
  models::Project& project();
  canvas::Canvas& cv();

  // ---- forms
  void _form_none(models::Project& p);
  void _form_wall(const Sel& sel);
  // What the wall form shows, read from the model in the order the form is
  // built (prop_wall.cpp); the form is made from it alone.
  struct WallView;
  WallView _read_wall(const std::string& uid, const models::Wall& w) const;
  // Whether the form on show is the one a refresh for `sel` would build: made
  // for the same selection, the model still reading as it did then, and its
  // controls as they were built. It then stays, with the focus and the text
  // cursor where they are.
  bool _keeps_form(const Sel& sel) const;
  // Lets the form just built for `sel` stay over later refreshes for it while
  // `same` holds (the model reads as the form was built from).
  void _keep_while(const Sel& sel, std::function<bool()> same);
  // The state of every control of the form, in order.
  QStringList _form_state() const;
  void _form_opening(const Sel& sel);
  // What the door and window form shows, read the same way (prop_opening.cpp);
  // none when the opening is gone.
  struct OpeningView;
  std::optional<OpeningView> _read_opening(const Sel& sel) const;
  void _opening_trims(const Sel& sel, const OpeningView& v);
  void _form_furn(const Sel& sel);
  void _form_room(const Sel& sel);
  void _form_text(const Sel& sel);

  // ---- furniture form parts
  void _road_rows(const Item& f);
  void _row_planted(const Item& f);
  void _form_hole_dims(const Item& f, const std::array<double, 3>& cur);
  QSpinBox* _hole_spin(const Item& f, const char* field, double val, int lo, int hi);
  void _form_lamp(const Item& f);
  void _form_furn_z(const Item& f, double cur_h);
  void _row_beam_below(const Item& f);
  // What the beam form says lies below the beam (the walls it rides, or none).
  QString _beam_below_note(const models::FurnitureItem& f) const;
  void _form_furn_surface(const Item& f);

  // ---- item setters
  void _set_furn_num(const Item& f, const std::string& field, double v);
  // Several sizes as one edit; sizes within 0.5 mm of the stored (or catalogue) one are left.
  void _set_furn_sizes(const Item& f, const std::vector<std::pair<std::string, double>>& sizes);
  void _set_furn_rot_deg(const Item& f, long long deg);
  void _reset_furn_size(const Item& f);
  void _set_road_thick(const Item& f, double v);
  void _set_hole_border(const Item& f, double v);
  // kw: any of "mount" (text), "z" (number, or null for the default), "on" (bool), applied in order.
  void _set_furn_lamp(const Item& f, const Value& kw);
  void _set_furn_z(const Item& f, std::optional<double> z);
  void _set_furn_below(const Item& f, const QString& v);
  void _ride_on_wall(const Item& f);
  void _detach_wall(const Item& f);
  void _attach_nearest_wall(const Item& f);
  void _make_cantilever(const Item& f);
  void _span_room(const Item& f);
  std::shared_ptr<models::Wall> _nearest_wall(const models::FurnitureItem& f);
  // changes: an object of "mat", "tex", "tex_tile" in the order to apply.
  void _set_furn_surf(const Item& f, const Value& changes);
  void _uniform_furn_surf(const Item& f);

  // ---- project, wall and opening setters (prop_setters.cpp)
  void _set_name();
  void _set_tb(const std::string& key, const QVariant& v);
  void _set_def_wall_h(double v);
  void _set_def_wall_thick(double v);
  void _set_def_base_h(double v);
  void _set_base_h_all(double v);
  bool _wall_h_linked(const models::Wall& w) const;
  void _set_wall_h_link(const std::string& uid, bool on);
  void _arc_to_straight(const std::string& uid);
  void _set_wall_length(const std::string& uid, double v);
  void _set_wall_thick(const std::string& uid, double v);
  void _uniform_wall_thick(const std::string& uid);
  static double _wall_end_h(const models::Wall& w);
  void _set_wall_height(const std::string& uid, double v);
  void _set_wall_h2(const std::string& uid, double v);
  void _uniform_wall_height(const std::string& uid);
  void _set_wall_fence_seg(const std::string& uid, double v);
  void _set_wall_mat(const std::string& uid, const std::string& key);
  void _uniform_wall_mat(const std::string& uid);
  void _set_wall_arc(const std::string& uid, double v);
  // kw: decor keys and their new values.
  void _set_wall_decor(const std::string& uid, const Value& kw);
  void _uniform_wall_decor(const std::string& uid);
  void _set_op_part(const Sel& sel, const std::string& key);
  void _set_op_variant(const Sel& sel, const std::string& variant);
  void _set_op_outswing(const Sel& sel, bool v);
  void _set_op_swing(const Sel& sel, double deg);
  void _set_op_width(const Sel& sel, double v);
  void _set_op_height(const Sel& sel, double v);
  void _set_op_bottom(const Sel& sel, double v);
  void _set_op_decor(const Sel& sel, const Value& kw);
  std::vector<QWidget*> _curtain_tex_rows(const Sel& sel, const Value& dec);
  void _restore_op_default(const Sel& sel);
  void _uniform_curtain_tex(const Sel& sel);
  void _rot_furn();

  // ---- room form (prop_room.cpp) and its setters (prop_room_set.cpp)
  void _room_wf_rows(const RoomPtr& room);
  void _set_room_text(const RoomPtr& room, const QString& text);
  void _set_room_type(const RoomPtr& room, const QString& t);
  void _after_room_type(const std::string& key, const std::string& old_type, const std::string& old_name);
  // Asks whether to lay the room out again for its new use; true when it did.
  bool _maybe_relayout(const std::string& key, const std::string& old_type, const std::string& old_name);
  void _set_room_mat(const RoomPtr& room, const std::string& mat);
  void _set_room_solid_h(const RoomPtr& room, double v);
  void _set_room_base_h(const RoomPtr& room, double v);
  // "2.50 m（2800 － 300）": ceiling height less base height (`bh`, else the room's).
  static QString _net_h_text(const models::Room& room, std::optional<double> bh = std::nullopt);
  void _set_room_slab_h(const RoomPtr& room, double v);
  void _set_room_ceil(const RoomPtr& room, const std::string& key);
  void _set_room_ceil_h(const RoomPtr& room, double v);
  void _set_ceiling_all(const std::string& key);
  // The fit-out services the use change asks; empty members use the fit-out's own.
  struct RoomFitout {
    // (items the fit-out placed, all items) inside the room.
    std::function<std::pair<int, int>(models::Project&, const models::Room&)> stats;
    // (removed, added) for the room of `key`.
    std::function<std::pair<int, int>(models::Project&, const std::string& key,
                                      const std::optional<std::string>& style, bool include_unmarked)>
        relayout;
  } fitout;

  // ---- fence ring of a foundation pad (prop_fence.cpp)
  void _form_pad_fence(const RoomPtr& room);
  void _make_fence_ring(const RoomPtr& room, const std::string& key, double height, double seg);
  void _clear_fence_ring(const RoomPtr& room);

 private:
  // The selection the form on show was built for, what tells whether the
  // model still reads as then (empty for a form that never stays), and its
  // controls' state then.
  std::optional<Sel> _built_for;
  std::function<bool()> _reads_same;
  QStringList _built_state;
  // A wall edit: the wall by uid (nothing when gone) through the edit cycle.
  void _wall_edit(const std::string& uid, const std::function<void(models::Wall&)>& change);
  // An opening edit (nothing when gone).
  void _op_edit(const Sel& sel, const std::function<void(models::Opening&)>& change);
  // Cuts an opening's width back to its wall; true when it changed.
  bool _op_fit_width(const Sel& sel);
};

}  // namespace orvu::mainwin
