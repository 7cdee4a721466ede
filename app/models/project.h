#pragma once
// The plan document: project-wide settings, the uid counter and the storeys.
// One project object lives for the whole session (the canvas and the panels
// hold it); opening a file and undo replace its contents with replace_with,
// never the object. The class's operations are spread over several sources:
// project.cpp (core), project_floors.cpp (storeys), project_dict.cpp
// (dictionary form), project_rooms.cpp (rooms), and the structural members:
// project_struct.cpp (wall-hosted items, the re-posing pass), project_span.cpp
// (spanning members), project_beams.cpp (beam supports, riding, footprints,
// stair holes), project_ring.cpp (ring beams), project_frame.cpp (pillars,
// infill walls).

#include "base/value.h"
#include "models/floor.h"
#include "models/model_base.h"
#include "models/num_field.h"
#include "models/records.h"
#include "models/struct_support.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvu::models {

struct Room;
struct RoomProps;

class Project {
 public:
  explicit Project(std::string name = "未命名方案");
  Project(const Project&) = delete;
  Project& operator=(const Project&) = delete;
  Project(Project&&) = default;
  Project& operator=(Project&&) = default;

  // Takes over every attribute of `other` (a project read from a file or an
  // undo snapshot); this object keeps its address.
  void replace_with(Project&& other);

  // ---- fields, in the constructor's order
  std::string name;
  std::string style = "cream";
  std::string wall_mat;
  std::string ceil;
  Num def_wall_h = DEFAULT_WALL_H;
  Num def_wall_thick = DEFAULT_WALL_THICK;
  double def_base_h;
  double slab_h;
  std::string slab_kind = "cast";  // "cast" or "precast"
  double slab_board_w = 600.0;
  double slab_gap = 10.0;
  Value roof = Value::object();
  Value decor = Value::object();
  bool show_labels = true;
  std::string auto_level = "standard";
  Value title_block;  // enabled, company, contact, ... date
  std::int64_t _seq = 1000;
  std::vector<std::shared_ptr<Floor>> _floors;  // bottom first; never empty
  int cur = 0;
  Value diag_ignored = Value::object();  // finding uid -> the user's note

  // ---- core
  // The next uid: the counter goes up by one first, then tag + counter.
  std::string new_uid(std::string_view tag = "id");
  Value& diag_ignore(const std::string& uid, const std::string& note = {});
  Value& diag_unignore(const std::string& uid);
  bool diag_is_ignored(const std::string& uid) const;
  // Brings opening bottoms of a file older than OP_BOTTOM_FMT to their present meaning.
  void _migrate_op_bottom();

  // ---- storeys
  // The current storey; clamps `cur` (and recreates "一层" on an empty list).
  Floor& floor();
  std::vector<std::shared_ptr<Floor>>& floors() { return _floors; }
  const std::vector<std::shared_ptr<Floor>>& floors() const { return _floors; }
  // The current storey's lists and maps themselves (assign through the reference).
  std::vector<std::shared_ptr<Wall>>& walls() { return floor().walls; }
  std::vector<std::shared_ptr<FurnitureItem>>& furnitures() { return floor().furnitures; }
  std::vector<std::shared_ptr<FreePart>>& free_parts() { return floor().free_parts; }
  std::vector<std::shared_ptr<TextNote>>& texts() { return floor().texts; }
  std::vector<std::shared_ptr<DimNote>>& dims() { return floor().dims; }
  Value& room_data() { return floor().room_data; }
  Value& bg() { return floor().bg; }
  RoomList& _rooms() { return floor()._rooms; }
  bool& _rooms_dirty() { return floor()._rooms_dirty; }

  Floor& floor_at(std::optional<int> i = std::nullopt);
  // Read-only views for painting and export: clamp without writing `cur` back
  // (an empty storey list reads as one empty storey).
  const Floor& floor() const;
  const Floor& floor_at(std::optional<int> i = std::nullopt) const;
  int floor_count() const { return static_cast<int>(_floors.size()); }
  // Own height when positive, else def_wall_h.
  double floor_h(std::optional<int> i = std::nullopt);
  // Elevation: the heights of the storeys below summed.
  double floor_z(std::optional<int> i = std::nullopt);
  std::string floor_name(std::optional<int> i = std::nullopt);
  std::vector<std::string> floor_names();
  std::string floor_title(std::optional<int> i = std::nullopt);

  int set_cur(int i);
  int add_floor(bool copy_current = false, std::optional<int> at = std::nullopt,
                std::optional<std::string> name = std::nullopt);
  bool del_floor(std::optional<int> i = std::nullopt);
  bool move_floor(int i, int d);
  // `h` is read as a number; one that cannot be read stores 0.0.
  Floor& set_floor_prop(std::optional<int> i = std::nullopt, std::optional<std::string> name = std::nullopt,
                        std::optional<Value> h = std::nullopt, std::optional<bool> visible = std::nullopt);
  void _reseq_floors();
  // Fresh uids for a copied storey, with every reference inside it rewritten.
  void _reuid_floor(Floor& f);
  std::vector<std::pair<int, std::shared_ptr<Floor>>> iter_floors() const;
  std::vector<std::shared_ptr<FurnitureItem>> iter_furnitures() const;

  // ---- rooms (wall network and room detection; project_rooms.cpp)
  // The current storey's cached rooms themselves, rebuilt first when dirty or
  // forced. The handle shares the list, so it stays valid while the holder
  // calls setters that rebuild (`for (auto& r : p.rooms()) p.set_room_prop(*r, ...)`);
  // returned const so that `auto& rs = p.rooms()` binds it as well.
  const RoomList rooms(bool force = false);
  void invalidate_rooms();
  // A new list of the rooms of storey `i` (any value that converts to an
  // integer, clamped to the storeys); the current storey is restored after.
  std::vector<std::shared_ptr<Room>> rooms_for(const Value& i, bool force = false);
  // The height under which a room's ceiling hangs: the lowest top of its bounding walls.
  double room_top(const std::string& key);
  bool _all_edges_walled(const std::vector<std::string>& uids);
  void rebuild_rooms();
  // Everything a rebuild of the current storey's rooms reads; equal inputs
  // (numbers bit for bit), equal rooms and equal room entries.
  RoomsInputs _rooms_inputs() const;
  // Whether the current storey still holds what its cached rooms were found from.
  bool _rooms_inputs_hold() const;
  // Footprint key "%d_%d_%d" (centroid in cm, area in 0.01 m²); empty on any failure.
  static std::string room_fp(const std::optional<orvu::geom::Ring>& interior,
                             const std::optional<double>& area = std::nullopt,
                             const std::optional<orvu::geom::Ring>& poly = std::nullopt);
  static void _remember_room_fp(Value& d, const Room* room = nullptr);
  // Stores the given choices for `room` (absent members leave a choice as it is).
  void set_room_prop(Room& room, const RoomProps& props);
  // The same for several rooms, with one rebuild at the end when any needs it.
  void set_room_props(const std::vector<std::pair<Room*, RoomProps>>& batch);
  // Writes the choices; true when the rooms need a rebuild.
  bool _store_room_prop(Room& room, const RoomProps& props);
  void set_ceiling_all(const std::optional<std::string>& key);
  void set_base_h_all(const Value& v);
  double slab_h_for(const Room* room = nullptr);
  // Keeps one room_data entry per live room on every storey; the number dropped.
  int normalize_room_data();
  int _normalize_floor_room_data(Floor& fl, const std::vector<std::shared_ptr<Room>>& rooms);
  void clear_orphan_room_data();

  // ---- structural members ------------------------------------------------
  // Items hosted on a wall (attrs "host") or spanning two supports (attrs
  // "span") follow their carriers; beams find their supports and the walls
  // under them; generators add ring beams, pillars and infill walls to the
  // current storey (no undo snapshot, no regeneration: the caller's).

  // Wall-relative geometry. A position is (s, off): s along the reference line
  // from p1, off along the wall's normal at s.
  static Sig _wall_sig(const Wall& w);
  static std::pair<double, double> _wall_rel_of(const FurnitureItem& f, const Wall& wall);
  // Pose from a host record; bad or missing s, off, rot read as 0.0.
  static Pose _attached_pose(const Wall& wall, const Value& h);
  static orvu::geom::Point _nearest_on_wall(const Wall& w, const orvu::geom::Point& pt, bool axis = false);
  // Hosts the item on the wall (at its current place, or at the given s / off).
  bool attach_furn_to_wall(const std::shared_ptr<FurnitureItem>& f, const std::shared_ptr<Wall>& wall,
                           std::optional<double> s = std::nullopt, std::optional<double> off = std::nullopt);
  // Removes the host record; false when there was none.
  bool detach_furn(FurnitureItem& f);
  // Re-poses hosted and spanning items of every storey; returns how many moved.
  int sync_attached();

  // Supports and spanning members.
  static bool _sup_is_pillar(const Support& sup);
  static orvu::geom::Point _sup_near(const Support& sup, const orvu::geom::Point& pt = {});
  static orvu::geom::Point _sup_mid(const Support& sup);
  static std::pair<orvu::geom::Point, orvu::geom::Point> _sup_nearest_pair(const Support& s1, const Support& s2);
  static double _sup_inset(const Support& sup);
  // No pose when the support points are under 1 mm apart or the insets leave no length.
  static std::optional<SpanPose> _span_pose(const Support& s1, const Support& s2, double inset1, double inset2);
  static Sig _sup_sig(const Support& sup);
  // A support of `storey` (the current storey when null) by kind code and uid.
  std::optional<Support> _sup_lookup(const Value& kind, const Value& uid, const Floor* storey = nullptr) const;
  // The height of a beam from its span, unless the user set it; sets h and attrs "auto_h".
  static std::optional<double> auto_beam_h(FurnitureItem& f, double span, bool cantilever = false);
  bool attach_furn_span(const std::shared_ptr<FurnitureItem>& f, const std::optional<Support>& s1,
                        const std::optional<Support>& s2, std::optional<double> inset = std::nullopt);
  // Re-poses one spanning item of `storey` from its span record `sp`; `at` is
  // the item's attrs as read by the pass. 1 when re-posed, else 0.
  int _sync_span(FurnitureItem& f, const Floor& storey, const Value& sp, const Value& at);

  // Beam supports and walls under a beam (current storey, read only).
  std::pair<std::optional<Support>, std::optional<Support>> beam_supports_of(const FurnitureItem& f) const;
  std::pair<std::shared_ptr<Wall>, std::shared_ptr<Wall>> span_walls_of(const FurnitureItem& f) const;
  std::vector<std::shared_ptr<Wall>> beam_ride_walls(const FurnitureItem& f, double min_overlap = 200.0) const;

  // Items riding on walls and item footprints.
  static Footprint furn_footprint(const FurnitureItem& f);
  std::string beam_below(const FurnitureItem& f) const;
  std::shared_ptr<Wall> ride_on_wall(FurnitureItem& f, std::shared_ptr<Wall> wall = nullptr, bool span = false,
                                     double tol_deg = 5.0);

  // Ring beams.
  std::vector<std::shared_ptr<Wall>> ring_walls() const;
  // Room edges for the ring beams that rest on no wall: every record of the
  // list is a ring segment (the list itself is the ring flag).
  std::vector<std::shared_ptr<Wall>> ring_room_segments() const;
  bool _beam_rides_wall(const orvu::geom::Point& p1, const orvu::geom::Point& p2, double tol = 20.0) const;
  int gen_ring_beam(std::string_view level = "ground", std::string_view mode = "sunk", bool keep = true);

  // Pillars at wall joints, walls between pillars, stair holes.
  int gen_pillars(std::string_view key = {}, std::optional<double> tol = std::nullopt);
  int gen_walls_between_pillars(std::optional<double> thick = std::nullopt);
  // Footprints of the up-stairs on the storey below storey i (the current one by default).
  std::vector<Footprint> stair_holes_of(std::optional<int> i = std::nullopt) const;
  // ---- end of structural members -----------------------------------------

  // ---- dictionary form (project file and undo snapshots)
  // Saving runs normalize_room_data first, so the file holds the live rooms'
  // data only; undo snapshots pass normalize = false, so taking one never
  // drops the settings of a room that is only gone for the moment.
  Value to_dict(bool normalize = true);
  // A new project read from `d`. It leaves the model library alone: opening a
  // project file registers the imported models afterwards (register_models);
  // undo snapshots never do.
  static Project from_dict(const Value& d);
  // Makes sure the model library knows every imported model the project's
  // items use. Only regular local model files (.obj, .gltf, .glb) are
  // considered; an item that fails is skipped and its failure reported.
  struct ModelRegistration {
    int count = 0;                      // models registered or updated
    std::vector<std::string> failures;  // Chinese texts for the user, each once
  };
  ModelRegistration register_models() const;
  Project clone();
};

}  // namespace orvu::models
