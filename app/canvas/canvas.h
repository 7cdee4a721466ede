#pragma once
// The plan editor widget: shows the current storey of one project, takes the
// drawing tools' gestures and reports changes through six signals. Its
// operations are spread by concern: canvas.cpp (construction, record
// resolution), canvas_modes.cpp (tools and status line), canvas_undo.cpp
// (snapshot undo), canvas_view.cpp (view transform and fit), canvas_diag.cpp
// (live diagnostic marks), canvas_regen.cpp (regeneration and drags),
// canvas_cycle.cpp (click cycling); painting, input, drawing tools,
// placement and the underlay live in their own files beside them.
//
// State that outlives one event (selection, hover, hit cache, drags, snap
// targets) names records by uid and resolves them again when used: undo and
// the wall-network repair replace the wall objects.

#include "base/value.h"
#include "bg_detect/bg_detect.h"
#include "canvas/canvas_consts.h"
#include "canvas/wall_detector.h"
#include "diag/diag.h"
#include "geom/cell_index.h"
#include "geom/vec.h"
#include "geom/wall_corner.h"
#include "slab/guides.h"

#include <QImage>
#include <QPainterPath>
#include <QPixmap>
#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QTransform>
#include <QWidget>

#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

class QLineEdit;
class QWheelEvent;
class QPainter;
class QPainterPath;
class QTimer;

namespace orvu::models {
class Project;
struct Wall;
struct Opening;
struct FurnitureItem;
struct FreePart;
struct TextNote;
struct DimNote;
struct Room;
}  // namespace orvu::models

namespace orvu::canvas {

// What is selected, hovered or hit: the kind ("furniture", "free", "text",
// "dim", "wall", "opening", "room") and its identity.
struct SelectionRef {
  std::string kind;
  std::string uid{};                 // furniture, free, text, dim, wall
  std::string wall_uid{}, op_uid{};  // opening
  int index = 0;                     // room: position in the storey's room list
  friend bool operator==(const SelectionRef&, const SelectionRef&) = default;
};

// Identity of a selection or hit: (kind, uid), ("opening", wall uid, opening
// uid) or ("room", index); compared element by element.
struct SelKey {
  std::string kind;
  std::string a{}, b{};
  int index = 0;
  friend bool operator==(const SelKey&, const SelKey&) = default;
};

// One entry of the hit list under a point: its identity plus, for walls,
// openings and rooms, the records themselves. Only valid until the next edit.
struct Hit {
  SelectionRef ref;
  std::shared_ptr<models::Wall> wall{};
  std::shared_ptr<models::Opening> op{};
  std::shared_ptr<models::Room> room{};
};

// One item of a grabbed group at the press: its uid and centre.
struct GroupBase {
  std::string uid;
  double cx = 0.0, cy = 0.0;
  friend bool operator==(const GroupBase&, const GroupBase&) = default;
};

// A pending or live drag. "kind": "pan", "bg_move", "resize_furn",
// "move_furn", "wall_ep", "wall_move", "move_free", "move_text", "op_move".
// Records are named by uid only: undo and the wall-network repair replace
// the objects, so every step looks them up again.
struct DragState {
  std::string kind;
  std::optional<Value> start{};  // project snapshot at the press (every kind but "pan")
  std::string uid{};             // the dragged record; "op_move": the wall holding the opening
  std::string op_uid{};          // "op_move": the opening
  bool copy = false;             // "move_furn": Ctrl-drag, duplicate when it goes live
  // "pan"
  std::optional<QPointF> last{};  // screen position the view has followed up to
  Qt::MouseButton btn = Qt::NoButton;
  bool cancel_sel = false;  // right press over a selection: a click without travel clears it
  bool moved = false;
  // "bg_move", "wall_move": world point of the press, and what was there
  std::optional<geom::Point> grab{};
  std::optional<geom::Point> base_bg{};               // "bg_move": underlay x, y
  std::optional<std::array<double, 4>> base_wall{};   // "wall_move": x1, y1, x2, y2
  std::vector<GroupBase> base_group{};                // "move_furn": the grabbed item's group
  std::optional<geom::Point> grab_off{};    // "move_text", plant "move_furn": pointer minus centre
  std::optional<geom::Point> plant_base{};  // plant "move_furn": centre at the press
  // "wall_ep"
  int which = 0;  // 0: (x1, y1), 1: (x2, y2)
  std::optional<geom::Point> old_target{}, endpoint_pos{};
  bool snapped = false;  // "wall_ep", "wall_move": the last step was snapped or locked
  // "wall_move": offset applied by the last step
  std::optional<double> dx{}, dy{};
  // "resize_furn": grip, size and rotation at the press, proportional lock, fixed point
  std::pair<int, int> h{0, 0};
  double w0 = 0.0, d0 = 0.0, rot = 0.0;
  bool lock = true;
  std::optional<geom::Point> anchor{};
  std::optional<geom::Point> last_w{};  // world point of the last handled move
};

// A resize grip of a placed item: its sign pair and world position.
struct Grip {
  int sx = 0, sy = 0;
  geom::Point at;
};

// A wall-length label on the plan: the uid of the wall it measures (undo and
// the wall-network repair replace the records, so it is looked up on use),
// its centre, the dimension line's direction, the length and the label's text
// size in px.
struct DimLab {
  std::string wall_uid;
  geom::Point c, u;
  double length = 0.0;
  QSizeF size;
};

// Where a plant may stand: the spot and the ground hole holding it.
struct PlantSpot {
  std::optional<double> x{}, y{};
  std::shared_ptr<models::FurnitureItem> hole{};
};

// An item backed against a wall face: centre, rotation and width.
struct WallSnap {
  double x = 0.0, y = 0.0, rot = 0.0, w = 0.0;
};

// Where a click would place a catalogue item, after the grid, its
// category's rules and the walls; `refused` holds the status text when it
// cannot go there.
struct PlacePose {
  geom::Point at;
  double rot = 0.0;                 // the rotation to keep for this and the next click
  Value snap;                       // the rule's values (null when none applied)
  std::optional<double> snap_w{};   // width a rule asks for
  bool snapped = false;             // a rule, a hole, a wall or a board placed it
  std::shared_ptr<models::FurnitureItem> hole{};  // plants: the ground hole
  std::shared_ptr<models::Wall> gate_wall{};      // gates: the wall it rides
  double gate_s = 0.0, gate_span = 0.0, gate_w = 0.0;
  std::optional<std::string> board{};                 // slab boards: the description
  std::optional<std::pair<double, double>> board_wd{};  // slab boards: (w, d)
  QString refused;
};

// Where the polygon tool leans on a wall: the wall and a position along it.
struct WallPos {
  std::string wall_uid;
  double pos = 0.0;
  friend bool operator==(const WallPos&, const WallPos&) = default;
};

// One wall of a polygon-tool shape: a straight wall a -> b (bulge 0) or an
// arc wall with that bulge.
struct PolySeg {
  geom::Point a, b;
  double bulge = 0.0;
};

// The shape of a polygon-tool stroke under the pointer. kind: "poly",
// "circle" or "half"; `skip` the segment lying on the leaned-on wall; `ref`
// the edge (or diameter) on that wall; `center` where the size label goes.
struct PolyGeom {
  std::vector<PolySeg> segs;
  std::optional<int> skip;
  std::vector<geom::Point> verts;
  double edge = 0.0, radius = 0.0;
  std::optional<geom::Point> center;
  std::optional<std::pair<geom::Point, geom::Point>> ref;
  std::string kind;
};

// A point the dimension tool snaps to: its label ("墙角", "洞口边", "标注点",
// "墙中点"), the wall it belongs to (empty for a note end) and its preference.
struct DimSnapTarget {
  geom::Point pt;
  QString label;
  std::string wall_uid;
  int tier = 1, rank = 0;
};

// Where the wall tool's chain puts a click: the (possibly moved) start, the
// end, and the partition-guide label when a guide took the wall.
struct WallChain {
  std::optional<geom::Point> start;
  geom::Point end;
  QString label;
};

// References of a room's two sides for the partition guides (low, high) and
// whether a partition lines each side.
struct SlabSideRefs {
  std::pair<double, double> ref;
  std::pair<bool, bool> partition;
};

// Corner solution of the storey's walls and one solid outline per wall uid.
// Holds the walls it was made from, so the solution's address keys stay theirs.
struct WallSolids {
  std::vector<std::shared_ptr<models::Wall>> walls;
  geom::CornerSolution solve;
  std::unordered_map<std::string, geom::Ring> solids;
  std::vector<geom::Ring> polys;  // the same outlines in wall order
};

struct PixCache {
  std::string key;
  QPixmap pix;
};

// A highlight outline and what it was made of: a wall's solid outline (to the
// last bit) and the pad grown around it.
struct HiPathMemo {
  geom::Ring solid;
  double pad = 0.0;
  QPainterPath path;
};

using KvSig = std::vector<std::pair<std::string, std::string>>;

// One colour pick the canvas remembers: the colour the detector reported
// (three whole channel values in its order) and the walls that pick made.
struct AutoColor {
  std::array<std::int64_t, 3> color{};
  std::set<std::string> uids;
};

// Order-independent signature of a map: (key text, value text) pairs sorted.
KvSig _kv(const Value& d);
// Unit normal of the direction a -> b, a quarter turn from +x towards +y;
// (0, 1) for points closer than 1e-9.
geom::Point _unit_normal(const geom::Point& a, const geom::Point& b);

// The help text of a tool mode; empty for a value that is no mode.
QString tool_help(std::string_view mode);

class Canvas : public QWidget {
  Q_OBJECT

 public:
  explicit Canvas(models::Project& project);
  ~Canvas() override;

  // ---- class constants
  static constexpr double WALL_PENETRATION_MM = 1.0;
  static constexpr double AC_PAIR_MAX_MM = 10000.0;
  static constexpr std::array<std::string_view, 6> _AC_INDOOR_PLANS = {"ac_wall",   "ac_floor", "ac_cassette",
                                                                       "ac_duct",   "ac_window", "ac_mobile"};
  static constexpr std::array<int, 7> POLY_SHAPES = {3, 4, 5, 6, 8, 12, 0};
  static constexpr int CIRCLE_ARCS = 4;
  static std::optional<PixCache> _PLAN_CACHE;
  static std::optional<PixCache> _GRID_CACHE;
  static constexpr int UNDO_MAX = 60;

  // ---- document and view
  models::Project& project;
  double k = 0.1;
  double ox = 40.0, oy = 40.0;
  double view_rot = 0.0;
  bool _user_view = false;

  // ---- tool mode and drawing scratch
  std::string mode{SELECT};
  std::optional<geom::Point> ghost, building, arc_mid, poly_c;
  std::optional<WallPos> poly_ref;
  int poly_n = 6;
  std::optional<geom::Point> dim_from, dim_to;
  std::optional<geom::Point> _snap_hit;
  std::optional<std::string> _snap_wall;  // wall uid

  // ---- selection and hover
  std::optional<SelectionRef> selection, hover;

  // ---- pending placement
  std::optional<std::string> pending_furn;
  std::string pending_model;
  std::optional<std::string> pending_part;
  double pending_part_rot = 0.0;
  std::optional<double> pending_part_w, pending_gate_span, pending_furn_w, pending_furn_d;
  std::optional<std::string> pending_fence;
  double furn_rot = 0.0;
  double _text_size = 300.0;
  std::optional<double> _last_place_ts;  // canvas clock seconds of the last placement; none yet

  // ---- live diagnostics
  bool show_diag = true;
  std::vector<diag::DiagMark> diag_marks, _diag_marks;
  std::optional<std::string> _diag_stamp;
  bool _diag_has_err = false;
  // The inspection the live marks run; unset = the plan diagnostics' inspect.
  std::function<std::vector<diag::Finding>(models::Project&)> diag_inspect;

  // ---- press, drag and click
  std::optional<DragState> _drag, _pending_drag;
  std::optional<QPointF> _press_pos, _hover_pos;
  std::optional<SelectionRef> _hit_cache;
  std::optional<Qt::CursorShape> _resize_cursor_now;
  bool _cycle_on_click = false;
  // True while the end of a drag tells the selection right after `changed`,
  // nothing having changed in between: what `changed` refreshed still holds.
  bool _sel_after_change = false;
  std::optional<QPointF> _dbl_fit_at;
  std::optional<SelKey> _cycle_from;

  // ---- caches and the inline wall-length editor
  std::optional<WallSolids> _solid_cache;
  std::vector<HiPathMemo> _hi_paths;  // the latest few, newest last
  std::optional<std::string> _dim_lab_sig;
  std::vector<DimLab> _dim_lab_cache;
  QPointer<QLineEdit> dim_edit;
  std::optional<std::string> _dim_edit_uid, _dim_hover;
  std::optional<QPointF> _last_pos;

  // ---- undo: snapshots oldest first
  std::deque<Value> _undo, _redo;

  // ---- colour-pick wall tool and underlay
  std::set<std::string> _auto_uids;
  std::vector<AutoColor> _auto_colors;
  std::optional<std::string> pick_tool;
  std::optional<geom::Point> _pick_cur;
  double pick_tol = 45.0;
  double pick_min_len = 300.0;
  std::vector<geom::Point> bg_cal;
  bool bg_cal_on = false;

  // ---- display switches
  bool _grid_on = true;
  bool hide_furn = false;
  double plan_opacity = 1.0;

  // ---- timers (children of the widget)
  QTimer* _bg_evt = nullptr;       // 350 ms: one `changed` after a burst of underlay edits
  QTimer* _regen_timer = nullptr;  // 60 ms: regeneration while dragging

  // The canvas's monotonic clock in seconds; tests put their own in place.
  std::function<double()> clock;
  double _now() const;

  // ---- records by uid in the current storey (null when gone)
  std::shared_ptr<models::Wall> _wall_by_uid(const std::string& uid) const;
  std::shared_ptr<models::FurnitureItem> _furn_by_uid(const std::string& uid) const;
  std::shared_ptr<models::Opening> _opening_by_uid(const std::string& wall_uid, const std::string& op_uid) const;

  // ---- tool modes and status line
  void _status(const QString& s);
  void _tool_status();
  void set_mode(std::string_view m, bool keep_pending = false);
  QString _last_status;

  // ---- undo and redo
  void _push(std::optional<Value> snap = std::nullopt);
  void undo();
  void redo();
  void _restore(const Value& d);
  Value _snapshot() const;
  // Whether the project reads as `snap` (value_eq of _snapshot()), taken
  // before a drag of `kind` on the record `uid`.
  bool _reads_as(const Value& snap, const std::string& kind, const std::string& uid) const;
  void _step(std::deque<Value>& from, std::deque<Value>& to);
  void _adopt(models::Project&& fresh);

  // ---- commands
  // Runs one user command (a click, a key, a menu entry, a form field). An
  // error it raises never goes further: the project returns to where the
  // command found it, the undo and redo lists are as they were, and the
  // status line says what failed. A command called by another belongs to the
  // outer one, whose error it stays; one run by a modal loop the outer one
  // opened answers for itself. False when it failed.
  bool command(const QString& what, const std::function<void()>& fn);
  // Where the running command found the lists: their lengths, and the redo
  // list its first snapshot took over; and the event loop it runs in.
  struct CommandMark {
    std::size_t undo_len = 0;
    std::optional<std::deque<Value>> redo;
    int loop_level = 0;
  };
  std::optional<CommandMark> _cmd;
  void _command_failed(const QString& what, const QString& why) noexcept;
  void _trim_undo();

  // ---- view
  QPointF w2s(const geom::Point& p) const;
  geom::Point s2w(const QPointF& pt) const;
  void auto_fit(double pad_mm = 900);
  void center_on(const std::optional<geom::Point>& p, double zoom_min = 0.0);
  // Puts the painter into plan millimetres with the mapping of w2s.
  void _apply_view(QPainter& p) const;

  // ---- live diagnostics
  std::string diag_stamp() const;
  void _live_diag();
  void show_finding(const diag::Finding* f, bool center = true);
  void show_finding(const Value& d, bool center = true);
  void clear_finding();
  void _paint_finding(QPainter& p);

  // ---- regeneration and drags
  void _regenerate();
  void _schedule_regen();
  void _regen_topology();
  bool _arm_drag(const QPointF& pos);
  void _clear_press();

  // ---- click cycling
  bool _cycle_pick(const QPointF& pos);

  // ---- painting pipeline
  // One frame: background or grid, the plan (cached image or live), dragged
  // items, the dimension being drawn, overlays, diagnostic marks, corner hint.
  // canvas_paint.cpp (order), canvas_plan_cache.cpp (plan and grid images),
  // canvas_paint_items.cpp (dragged items, label highlight, underlay, hint),
  // canvas_overlay.cpp (overlay dispatch), canvas_highlight.cpp (selection,
  // snapped wall, hover).

  // What the live drag leaves out of the plan image, and whether the image
  // may be used at all while it runs.
  struct DragSkip {
    std::set<std::string> skip;
    bool cached = true;
  };
  DragSkip _drag_skip() const;
  // A hash of every plan input the plan image shows (walls with openings,
  // items, parts, notes, rooms, underlay, roof, storey and slab settings).
  std::uint64_t _plan_sig(const std::set<std::string>& skip = {}) const;
  // The widget-sized plan image for the current view, rendered on a key miss.
  QPixmap _plan_pixmap(const std::set<std::string>& skip, bool detail);
  // The plan layer as the plan image holds it, on a painter set on a
  // transparent widget-sized image (its clip, if any, bounds the work): the
  // underlay and the plan over it, or one of them; `dims` is the last layer
  // of a detailed plan alone, the automatic wall dimensions.
  enum class PlanLayers { all, plan, underlay, dims };
  void _render_plan(QPainter& p, const std::set<std::string>& skip, bool detail,
                    PlanLayers layers = PlanLayers::all);
  // The plan image of a drag that changes the plan (canvas_plan_live.cpp):
  // kept across the drag's frames, painted whole once and then only where
  // the plan's records changed since the frame before, each pixel as a whole
  // repaint gives it. Null when the frame paints the plan live instead: the
  // first frame at a view (a drag that pans or zooms changes it every
  // frame), a frame that changes too much of the plan, a pixel ratio that is
  // not whole.
  struct LivePlan;
  std::shared_ptr<LivePlan> _live_plan;
  QPixmap _live_plan_pixmap(bool detail);
  // The plan image on a key miss from the kept image (canvas_plan_live.cpp):
  // brought up to date in its changed boxes, the wall dimensions of a
  // detailed plan painted over a copy. Null when the plan is painted whole:
  // the records are first taken at the second miss at one view (a pan or
  // zoom misses at every frame), the image made at the next with few
  // changes, then repainted in part as the drag's is.
  // The keyed image before lends its memory when nothing else holds it.
  QPixmap _kept_plan_pixmap(bool detail);
  std::string _kept_view;
  // Frames painted whole and painted in part since the image was made.
  std::pair<int, int> _live_plan_counts() const;
  // The transform _apply_view sets on a painter at identity (logical pixels).
  QTransform _view_transform() const;
  // The widget-sized background with the grid for the current view.
  QPixmap _grid_pixmap(const Value& st);
  void _paint_grid(QPainter& p, const Value& st) const;
  // Device pixel ratio used for the cached images (1.0 when the widget reports 0).
  double _paint_ratio() const;
  // Whether a frame's first layer (grid image or background colour) covers
  // every device pixel with opaque colour, so that Qt need not paint the
  // widget's background under it.
  bool _covers_opaque(const Value& st) const;

  void _paint_bg(QPainter& p);
  void _paint_bg_overlay(QPainter& p);
  void _paint_dragged(QPainter& p);
  void _paint_dim_lab_hl(QPainter& p);
  void _paint_overlay(QPainter& p);
  void _paint_corner_hint(QPainter& p);

  // Overlay layers; the mode's own layer comes from a table in canvas_overlay.cpp.
  void _ovl_wall(QPainter& p);
  void _ovl_rect(QPainter& p);
  void _ovl_poly(QPainter& p);
  void _ovl_arc(QPainter& p);
  void _ovl_measure(QPainter& p);
  void _ovl_pick(QPainter& p);
  void _ovl_text(QPainter& p);
  void _ovl_snap_mark(QPainter& p, const geom::Point& s);
  void _ovl_part(QPainter& p);
  void _ovl_fence(QPainter& p);
  void _ovl_furn(QPainter& p);
  void _ovl_selection(QPainter& p);
  void _ovl_drag_snap(QPainter& p);
  void _ovl_hover(QPainter& p);

  // Overlay painters: canvas_ovl_marks.cpp (snap marks, guides, hints,
  // handles, highlights), canvas_ovl_previews.cpp (wall, arc, rectangle,
  // fence and opening previews), canvas_ovl_ghost.cpp (ghost, plant target,
  // room gaps), canvas_ovl_items.cpp (selection and group-mate marks). p draws
  // in plan mm; sizes in px are screen pixels. They keep nothing between repaints.
  void _draw_snap_mark(QPainter& p, const std::optional<geom::Point>& pt);
  void _draw_snap_kind(QPainter& p, const geom::Point& pt, const QString& kind);
  void _draw_alignment_guides(QPainter& p, const std::optional<geom::Point>& ghost);
  void _draw_guide_line(QPainter& p, const geom::Point& a, const geom::Point& b, const QColor& col,
                        bool dash = false);
  void _draw_pick_cross(QPainter& p, const geom::Point& pt);
  void _draw_wall_preview(QPainter& p, const geom::Point& a, const geom::Point& b);
  void _draw_rect_preview(QPainter& p, const geom::Point& a, const geom::Point& b);
  void _draw_arc_preview(QPainter& p, const geom::Point& p0, const geom::Point& p1, const geom::Point& ghost);
  void _draw_wall_len_hint(QPainter& p, const geom::Point& a, const geom::Point& b);
  void _draw_handle(QPainter& p, const geom::Point& pt, const QColor& col, double r, bool square = false);
  void _draw_wall_highlight(QPainter& p, const std::shared_ptr<models::Wall>& w, const QColor& col, double width,
                            const std::optional<QColor>& fill = std::nullopt);
  void _draw_wall_thickness(QPainter& p, const models::Wall& w);
  void _draw_wall_ramp_note(QPainter& p, const models::Wall& w, const std::optional<QColor>& col = std::nullopt);
  void _draw_wall_angle_hint(QPainter& p, const std::optional<geom::Point>& a, const std::optional<geom::Point>& b);
  // `text` centred on (lx, ly), turned along (ux, uy) and never upside down in plan coordinates.
  void _draw_len_label(QPainter& p, double lx, double ly, double ux, double uy, const QString& text);
  // n + 1 points along the arc, one segment per 6 px of its length (8 .. 96 segments).
  std::vector<geom::Point> _arc_samples(const geom::Point& p0, const geom::Point& p1, double bulge, double L) const;
  // The wall's joined outline (from the cached solids), grown by `pad` mm with sharp corners.
  QPainterPath _wall_hi_path(const std::shared_ptr<models::Wall>& w, double pad = 0.0);
  std::pair<std::optional<geom::Point>, std::optional<geom::Point>> _draw_opening_highlight(
      QPainter& p, const models::Wall& w, const models::Opening& op, const QColor& col);
  void _draw_opening_dims(QPainter& p, const models::Wall& w, double s, double width);
  void _draw_opening_preview(QPainter& p, const models::Wall& w, double s, double width, const std::string& kind);
  void _draw_fence_preview(QPainter& p, const models::Wall& w);
  void _draw_furn_ghost(QPainter& p, const std::optional<geom::Point>& pt);
  void _draw_furn_sel(QPainter& p, const models::FurnitureItem& f, const QColor& col);
  void _draw_resize_grips(QPainter& p, const models::FurnitureItem& f, const QColor& ac);
  void _draw_furn_mate(QPainter& p, const models::FurnitureItem& g);
  void _draw_room_gaps(QPainter& p, double cx, double cy, double w, double d, double rot);
  void _draw_plant_target(QPainter& p, const std::shared_ptr<models::FurnitureItem>& hole);
  // The outlines bounding the free space around a point: its room's, else every wall solid.
  struct Boundary {
    std::shared_ptr<models::Room> room;
    std::vector<geom::Ring> polys;
  };
  Boundary _probe_boundary(double cx, double cy);
  // One axis ray from an item's side to the boundary: direction, half extent,
  // distance from the centre to the boundary, clear gap.
  struct Gap {
    double dx = 0.0, dy = 0.0, half = 0.0, t = 0.0, gap = 0.0;
    friend bool operator==(const Gap&, const Gap&) = default;
  };
  // Rays left, right, up, down (plan axes); none that misses the boundary or whose gap is under min_gap.
  std::vector<Gap> _probe_gaps(double cx, double cy, double hx, double hy, double min_gap = 0.0);
  // A dimension line A -> B with outward arrows and its number labelled 13 px along (nx, ny).
  void _dim_one(QPainter& p, double ax, double ay, double bx, double by, double nx, double ny, double mm,
                bool dash = false);

  // Services of placement that the overlay calls (canvas_ac.cpp,
  // canvas_parts_on_walls.cpp, canvas_gates.cpp).
  void _paint_ac_pairs(QPainter& p);
  std::pair<double, double> _part_span(const models::Wall& w, const geom::Point& pt);
  void _draw_gate_preview(QPainter& p, const std::shared_ptr<models::Wall>& w);

  // ---- hit-testing and input
  // Hit list (canvas_hits.cpp).
  // An item's (w, d, h); none when a size is not a number.
  static std::optional<std::array<double, 3>> _dims_or_none(const models::FurnitureItem& f);
  // Distance along the wall (along the arc on an arc wall) of p's nearest point.
  static double _along_wall(const models::Wall& w, const geom::Point& p);
  double _pix_mm() const;
  std::vector<Hit> _hits_all(const geom::Point& p);
  std::optional<Hit> _hits(const geom::Point& p);
  bool _beam_rides_wall(const models::FurnitureItem& f);
  std::optional<Hit> _opening_fan_hit(const geom::Point& p);
  std::shared_ptr<models::Wall> _nearest_wall(const geom::Point& p, std::optional<double> band = std::nullopt);
  bool _place_suppressed() const;
  std::shared_ptr<models::Room> _slab_room_at(double x, double y, double probe = SLAB_PROBE_MM);
  std::shared_ptr<models::Wall> _find_wall(const std::string& uid) const;
  std::shared_ptr<models::Opening> _find_op(const std::string& wuid, const std::string& ouid) const;
  std::shared_ptr<models::FurnitureItem> _find_furn(const std::string& uid) const;
  std::shared_ptr<models::FreePart> _find_free(const std::string& uid) const;
  std::shared_ptr<models::TextNote> _find_text(const std::string& uid) const;
  std::shared_ptr<models::DimNote> _find_dim(const std::string& uid) const;
  // Selection records (canvas_select.cpp).
  static std::optional<SelKey> _sel_key(const std::optional<SelectionRef>& sel);
  static std::optional<SelKey> _sel_key(const Hit& hit);
  static SelectionRef _sel_of(const Hit& hit);
  static QString _kind_name(const std::string& kind);
  // The catalogue name of a placeable key, "模型" when it has none.
  static QString _furn_name(const std::string& key);
  bool _clear_selection(const QString& msg = {});
  bool _grab_selected_at(const geom::Point& p);
  // Press, grips and dispatch (canvas_press.cpp).
  std::optional<int> _wall_end_hit(const models::Wall* w, const geom::Point& p) const;
  std::vector<Grip> _resize_grips(const models::FurnitureItem* f) const;
  std::optional<std::pair<int, int>> _resize_hit(const models::FurnitureItem* f, const geom::Point& p) const;
  geom::Point _resize_anchor(const models::FurnitureItem& f, int sx, int sy, double w0, double d0) const;
  void _resize_apply(const DragState& dr, const geom::Point& p);
  static Qt::CursorShape _resize_cursor(const models::FurnitureItem& f, std::pair<int, int> hs);
  void _set_resize_cursor(std::optional<Qt::CursorShape> cur);
  void _hover_resize_cursor(const geom::Point& p);
  void _press_left(const geom::Point& p, QMouseEvent* e);
  void _press_select(const geom::Point& p, QMouseEvent* e);
  // Placement click (canvas_place.cpp).
  PlacePose _place_pose(const std::string& key, const geom::Point& p);
  void _press_place(const geom::Point& p);
  // Pointer move and drags (canvas_move.cpp).
  bool _hover_debounce(const QPointF& pos, const geom::Point& p);
  void _move_endpoint(models::Wall& w, int which, const geom::Point& p, bool locked = false);
  void _drag_step(DragState& dr, const QPointF& pos, const geom::Point& p);

  // ---- drawing tools
  // Point snapping, direction locks and the wall tool's chain (canvas_snap.cpp).
  geom::Point _snap(const geom::Point& p, bool allow_split = false);
  // _snap of q, which a lock put on the horizontal or vertical through `fixed`
  // (`locked`): a grid answer keeps that line instead of leaving it.
  geom::Point _snap_keep_axis(const geom::Point& fixed, const geom::Point& q, bool locked, bool allow_split);
  geom::Point _wall_snap(const std::optional<geom::Point>& prev, const geom::Point& p);
  geom::Point _ortho_snap(const geom::Point& start, const geom::Point& p) const;
  static double _axis_dev_deg(double a_deg, double b_deg);
  std::pair<geom::Point, bool> _endpoint_ortho(const models::Wall& w, int which, const geom::Point& p) const;
  std::tuple<double, double, bool> _drag_axis_lock(const models::Wall& w, double dx, double dy) const;
  // The wall tool's point for a raw pointer p: the whole chain a click and the
  // preview share, from the stroke's start when one is set.
  WallChain _wall_chain(const std::optional<geom::Point>& start, const geom::Point& p);
  // Precast-slab partition guides.
  SlabSideRefs _slab_side_refs(const models::Room& room, const slab::ClearBox& b, bool horizontal);
  std::vector<slab::Guide> _slab_guides(const models::Room& room, const slab::ClearBox& b, bool horizontal);
  std::tuple<geom::Point, geom::Point, QString> _slab_guide_snap(const geom::Point& a, const geom::Point& b);
  geom::Point _slab_guide_snap_point(const geom::Point& ref, const geom::Point& sp);
  // Guide drawing (canvas_guide_paint.cpp).
  void _draw_slab_guides(QPainter& p, const std::optional<geom::Point>& start, const std::optional<geom::Point>& end,
                         const QString& lbl);
  void _slab_tick_label(QPainter& p, double x, double y, const QString& text, double inv, std::string_view side);
  void _slab_plate(QPainter& p, const geom::Point& at, const QString& text, double inv, bool horizontal);

  // Wall, rectangle, arc and polygon tools (canvas_tools.cpp).
  double _wall_t() const;
  std::pair<geom::Point, geom::Point> _axis_face_pts(const geom::Point& p0, const geom::Point& p1) const;
  void _commit_wall(const geom::Point& p0, const geom::Point& p1);
  void _commit_rect(const geom::Point& p0, const geom::Point& p1);
  static double _bulge_of(const std::optional<geom::Point>& p0, const std::optional<geom::Point>& p1,
                          const geom::Point& p);
  double _arc_bulge(const geom::Point& p) const;
  void _commit_arc(const geom::Point& p0, const geom::Point& p1, double bulge);
  QString _poly_name() const;
  void set_poly_n(int n);
  QString _poly_hint() const;
  void _poly_press(const geom::Point& p);
  static std::vector<geom::Point> _poly_ring(int n, const geom::Point& v0, const geom::Point& v1);
  static std::vector<PolySeg> _arc_ring(const geom::Point& c, double r, double a0, int segs);
  static std::vector<PolySeg> _arc_half(const geom::Point& v0, const geom::Point& v1,
                                        std::optional<int> segs = std::nullopt);
  std::optional<PolyGeom> _poly_geom(const geom::Point& pt);
  void _commit_poly(const PolyGeom& geom);
  void _draw_poly_preview(QPainter& p, const std::optional<PolyGeom>& geom);

  // Wall solids and splitting (canvas_wall_solids.cpp).
  const WallSolids& _wall_solids();
  // One wall's outline: from the cache when it is built, else solved among the walls near it only.
  orvu::geom::Ring _wall_solid_of(const std::shared_ptr<models::Wall>& w);
  const std::vector<geom::Ring>& _wall_block_polys();
  std::vector<std::shared_ptr<models::Wall>> _split_at(const geom::Point& pt,
                                                       const std::vector<std::shared_ptr<models::Wall>>& walls);

  // Free door and window markers (canvas_free_markers.cpp).
  std::shared_ptr<models::Wall> _fp_wall_hit(const models::FreePart& fp);
  std::shared_ptr<models::Opening> _free_to_opening(const std::shared_ptr<models::FreePart>& fp,
                                                    const std::shared_ptr<models::Wall>& w, const geom::Point& p);
  void _convert_free_to_wall(const std::shared_ptr<models::FreePart>& fp, const std::shared_ptr<models::Wall>& w,
                             const geom::Point& p);
  int _absorb_free_parts();

  // Typed wall lengths and the length labels (canvas_len_edit.cpp). anchor:
  // "0" (first end stays), "1" (second end stays) or "mid".
  struct WallLenCheck {
    bool ok = false;
    std::optional<std::string> anchor;
    QString reason;
  };
  double _dim_length(const models::Wall& w) const;
  bool _end_connected(const models::Wall& w, int tag);
  WallLenCheck can_set_wall_length(const models::Wall& w);
  bool set_wall_length(const std::string& uid, const Value& n);
  void _stretch_wall(const std::string& uid, double skin_len, const std::string& anchor);
  void _rollback_geo(const Value& snap);
  void _commit_dim_edit();
  void _close_dim_edit(QLineEdit* ed = nullptr);
  bool eventFilter(QObject* obj, QEvent* ev) override;
  // The signature: selected wall, zoom and every wall's geometry and
  // openings, rounded. `raw` leaves the numbers exact: equal raw texts give
  // equal signatures, which spares the rounding on most calls.
  std::string _dim_lab_signature(bool raw = false);
  std::string _dim_lab_raw;
  const std::vector<DimLab>& _dim_lab_hits();
  std::optional<DimLab> _dim_lab_at(const geom::Point& p);
  void _open_dim_edit(const std::shared_ptr<models::Wall>& w, double L);
  void _place_dim_edit();

  // Dimension tool point picking (canvas_dim_tool.cpp). The keyboard
  // modifiers it reads at paint time; tests put their own in place.
  std::function<Qt::KeyboardModifiers()> key_mods;
  Qt::KeyboardModifiers _key_mods() const;
  std::vector<DimSnapTarget> _dim_snap_targets() const;
  std::pair<geom::Point, QString> _dim_pick(const geom::Point& p, const std::optional<geom::Point>& from_pt);
  geom::Point _dim_point_snap(const geom::Point& ref, const geom::Point& sp);

  // Release, double click, wheel, keys and deleting (canvas_release.cpp).
  bool _wheel_resize_selected(QWheelEvent* e);
  void delete_selected();
  void _delete_selection();

  // ---- placement
  // Placement queries and wall-face snapping (canvas_place_helpers.cpp),
  // groups and copies (canvas_groups.cpp), air-conditioner pairs
  // (canvas_ac.cpp), plants in holes (canvas_plants.cpp), gates (canvas_gates.cpp).
  // None takes an undo snapshot except _rotate_group.
  struct FaceNear {
    std::shared_ptr<models::Room> room;
    std::shared_ptr<models::Wall> wall;
    geom::Point a, n, u;  // face point, inward normal, face direction
    double L = 0.0;       // wall length
    double s = 0.0;       // offset of the point along the face (not held to the wall)
    double dist = 0.0;    // distance from the face, positive on the room side
  };
  struct ItemExtent {
    double cx = 0.0, cy = 0.0, hx = 0.0, hy = 0.0;
    long long rot = 0;
  };
  bool _furn_footprint_hit(double w, double d, double cx, double cy, double rot,
                           const models::FurnitureItem* item = nullptr);
  std::shared_ptr<models::Room> _room_at(const geom::Point& pt);
  double _ceil_h(const models::Room* room);
  std::optional<FaceNear> _furn_face_near(const geom::Point& pt, std::optional<double> band = std::nullopt);
  std::vector<std::shared_ptr<models::FurnitureItem>> _furn_items_of(const std::optional<std::string>& key = {},
                                                                     const std::optional<std::string>& cat = {},
                                                                     const models::Room* room = nullptr);
  ItemExtent _furn_rect_of(const models::FurnitureItem& f);
  static std::string _furn_plan(const std::string& key);
  std::shared_ptr<models::FurnitureItem> _ac_partner(const models::FurnitureItem& f);
  QString _ac_pair_note(const std::shared_ptr<models::FurnitureItem>& f);
  void _ac_unlink(const std::set<std::string>& drop_uids);
  std::shared_ptr<models::FurnitureItem> _group_pivot(const std::vector<std::shared_ptr<models::FurnitureItem>>& members);
  bool _rotate_group(const std::vector<std::shared_ptr<models::FurnitureItem>>& members, double deg = 90);
  void _prune_groups();
  struct CopyResult {
    std::vector<std::shared_ptr<models::FurnitureItem>> copies;
    std::vector<std::pair<std::string, std::string>> uid_map;  // source uid -> copy uid, in group order
  };
  CopyResult _copy_furn_group(const std::shared_ptr<models::FurnitureItem>& f);
  bool _plant_drag_settle(DragState& dr);
  int fix_furn_out_of_walls(const std::shared_ptr<models::FurnitureItem>& furn = nullptr, bool quiet = false);
  void place_furniture_mode(const std::string& key, const std::string& model = {});
  void place_part_mode(const std::string& key);
  void place_fence_mode(const std::string& key);
  bool _start_copy_drag(DragState& dr);
  void _place_part_at(const geom::Point& p);
  void _place_fence_at(const geom::Point& p);
  Value _furn_snap(const std::string& key, const geom::Point& pt, double rot);
  std::optional<WallSnap> _snap_furn_wall(const std::string& key, const geom::Point& pt);
  PlantSpot _plant_spot(const std::string& key, double x, double y);
  double _gate_snap_s(const models::Wall& w, const geom::Point& p);
  double _gate_span_now();
  std::optional<geom::Point> _furn_stop_at_wall(const std::string& key, double cx, double cy, double rot,
                                                const models::FurnitureItem* item = nullptr,
                                                std::optional<std::pair<double, double>> dims = std::nullopt);
  bool _furn_wall_hit(const std::string& key, double cx, double cy, double rot,
                      const models::FurnitureItem* item = nullptr,
                      std::optional<std::pair<double, double>> dims = std::nullopt);
  std::optional<double> _place_z_default(const std::string& key);
  int _auto_chairs(const std::shared_ptr<models::FurnitureItem>& fi);
  QString _ac_link_on_place(const std::shared_ptr<models::FurnitureItem>& fi);
  std::vector<std::shared_ptr<models::FurnitureItem>> _group_peers(const std::shared_ptr<models::FurnitureItem>& f);
  std::vector<GroupBase> _group_base(const std::shared_ptr<models::FurnitureItem>& f);
  bool _furn_can_copy(const std::shared_ptr<models::FurnitureItem>& f);
  PlantSpot _plant_keep_in_hole(const models::FurnitureItem& f, double bx, double by, double x, double y);
  std::pair<double, double> _pending_dims(const std::string& key);
  // Smart placement: the dispatcher and its category snappers
  // (canvas_smart_place.cpp, canvas_smart_fixtures.cpp), items kept out of
  // walls (canvas_walls_out.cpp), building parts and fences on walls
  // (canvas_parts_on_walls.cpp). A snapper answers a snap result (an object
  // with cx, cy and optionally rot, z, w, h, fit, group, hint, ceil_z) or null;
  // snappers only read the plan.
  std::pair<double, double> _furn_dims_for(const std::string& key, const models::FurnitureItem* item = nullptr,
                                           std::optional<std::pair<double, double>> dims = std::nullopt);
  Value _lamp_spec(const std::string& key);
  QString _pending_size_text(const Value& fi);
  std::optional<double> _table_top_of(const models::FurnitureItem& f);
  Value _snap_furn_table(const std::string& key, const geom::Point& pt);
  Value _snap_furn_lamp_top(const std::string& key, const geom::Point& pt);
  Value _snap_furn_tvwall_tv(const std::string& key, const geom::Point& pt);
  Value _snap_furn_wall_lamp(const std::string& key, const geom::Point& pt);
  Value _snap_furn_ceil_lamp(const std::string& key, const geom::Point& pt);
  Value _bed_side_lamp(const models::Room& room, const models::FurnitureItem& bed, const std::string& key,
                       const geom::Point& pt, std::optional<double> z);
  std::shared_ptr<models::FurnitureItem> _host_item(const models::Room& room, const geom::Point& pt, double band,
                                                    const std::function<bool(const models::FurnitureItem&)>& pred);
  // The wall face behind a point seen along `back`, and the point's place along it.
  struct BackWall {
    geom::Point ip, n_in, u;
    double L = 0.0, t = 0.0;
  };
  std::optional<BackWall> _wall_at_back(const models::Room& room, double cx, double cy, const geom::Point& back,
                                        double span = 1400.0);
  Value _snap_furn_hob(const std::string& key, const geom::Point& pt);
  Value _snap_furn_shower_head(const std::string& key, const geom::Point& pt);
  Value _snap_furn_mirror(const std::string& key, const geom::Point& pt);
  Value _snap_furn_hang(const std::string& key, const geom::Point& pt);
  Value _snap_furn_bath(const std::string& key, const geom::Point& pt);
  Value _snap_furn_corner(const std::string& key, const geom::Point& pt);
  Value _snap_furn_rug(const std::string& key, const geom::Point& pt);
  void _place_free_part(const geom::Point& p);

  // ---- underlay
  // The storey's underlay, its calibration and the memory of the walls the
  // colour-pick tool made (canvas_underlay.cpp).
  std::optional<QImage> bg_image() const;
  bool bg_active() const;
  bool bg_set_image(const std::string& path);
  bool bg_remove();
  // Lets go of decoded underlay images that no storey uses any more, and of
  // the plan image drawn over one; run when an underlay goes or the project is replaced.
  void bg_release_unused();
  int _remove_auto_walls();
  bool bg_clear_auto();
  // Forgets every remembered uid that names no wall on any storey; run after
  // undo and redo, which can wind the uid counter back.
  void _auto_forget_gone();
  void bg_toggle(bool on);
  void bg_scale(double mpp, const std::optional<geom::Point>& anchor_world = std::nullopt, bool live = false);
  void bg_touch();
  bool bg_cal_begin();
  bool bg_calibrate(double real_mm);
  void bg_cal_cancel();
  std::optional<geom::Point> _bg_edge_snap(const geom::Point& p);
  geom::Point _bg_cal_point(const geom::Point& p);
  void _press_bg(const geom::Point& p);
  // The colour-pick wall tool (canvas_pick.cpp). The detector is replaceable.
  std::shared_ptr<WallDetector> wall_detector = std::make_shared<bg_detect::CvWallDetector>();
  void set_pick(const std::string& kind);
  void _press_pick(const geom::Point& p);
  void _pick_wall(const geom::Point& p);
  std::pair<std::vector<DetectedWall>, Value> _detect_walls_by_color(const Value& bg, const QImage& img,
                                                                     const geom::Point& p, double tol);
  static std::array<geom::Point, 2> _wall_axis(const models::Wall& w);
  // The straight walls of a list by the cell of their axis midpoint, so a
  // duplicate test looks only at walls that can be duplicates. A wall's
  // numbers that the test reads are taken once, as it is added; the walls
  // must outlive the index and keep their numbers meanwhile.
  struct DupIndex {
    struct Axis {
      const models::Wall* w;
      geom::Point dir, b0, b1;  // unit direction; axis ends
      double len;
    };
    explicit DupIndex(double cell = 2000.0) : grid(cell) {}
    geom::CellIndex grid;  // walls by their axis midpoint, as indices of `all`
    std::vector<Axis> all;
    void add(const models::Wall* w);
    // A subset of the walls added that holds every one `_wall_dup` can match with `w`.
    std::vector<const Axis*> near(const models::Wall& w) const;
  };
  static bool _wall_dup(const models::Wall& w, const std::vector<const DupIndex::Axis*>& near);

 Q_SIGNALS:
  void changed();
  void selection_changed(std::optional<orvu::canvas::SelectionRef> sel);
  void status_changed(const QString& text);
  void mode_changed(const QString& mode);
  void shape_changed(int sides);
  void bg_calibrated(double mm);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

  // The re-posing pass of wall-hosted items; one place so a failure can be shown.
  virtual int _sync_attached();
};

}  // namespace orvu::canvas
