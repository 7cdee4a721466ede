#pragma once
// The widget-free side of the 3D view: the settings the scene build reads, the
// state it leaves (faces, storey elevations, scene centre and extent,
// per-build records) and the builders that turn a storey into faces. The
// software view owns one and forwards to it; a view without a widget (the GPU
// view's face collection, thumbnails) uses it alone.
//
// Sources: scene_state.cpp (settings), build.cpp (the build driver),
// floor_view.cpp (storey view), layer.cpp (storey layer assembly),
// wall_sides.cpp, wall_column.cpp, corners.cpp, slabs.cpp, pads.cpp,
// fence3d.cpp, ceilings.cpp, floor_pattern3d.cpp, open_*.cpp (the openings'
// models, leaves, bands, trims, curtains, blinds and free parts) and
// obj_*.cpp, builders.cpp (furniture, base heights, lamps, model files).

#include "base/value.h"
#include "data/record.h"
#include "geom/vec.h"
#include "models/struct_support.h"
#include "view3d/face.h"
#include "view3d/open_types.h"
#include "view3d/placement.h"
#include "view3d/scene_consts.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvu::models {
class Project;
class Floor;
struct Wall;
struct Opening;
struct FurnitureItem;
struct FreePart;
struct Room;
}  // namespace orvu::models

namespace orvu::view3d {

using Rooms = std::vector<std::shared_ptr<orvu::models::Room>>;
using Sides = std::vector<int>;  // room sides of a wall: +1 before -1
using Box = std::array<double, 4>;  // x0, y0, x1, y1

// One storey of the project, read through the project's own member names.
// Read-only: builders never write through it.
class _FloorView {
 public:
  // The members that come from the storey record rather than the project.
  static constexpr std::array<const char*, 7> _LOCAL{"walls", "furnitures", "free_parts", "room_data",
                                                     "bg", "_rooms", "_rooms_dirty"};

  // `index` is kept as given; the storey record is the clamped one.
  _FloorView(orvu::models::Project& project, int index);

  orvu::models::Project* _p;
  std::shared_ptr<orvu::models::Floor> _f;
  int index;

  orvu::models::Project& project() const { return *_p; }
  const std::vector<std::shared_ptr<orvu::models::Wall>>& walls() const;
  const std::vector<std::shared_ptr<orvu::models::FurnitureItem>>& furnitures() const;
  const std::vector<std::shared_ptr<orvu::models::FreePart>>& free_parts() const;
  const Value& room_data() const;
  const Value& bg() const;
  bool _rooms_dirty() const;

  // This storey's rooms (the project's current storey is switched only for the call).
  Rooms rooms(bool force = false) const;
  // Height a stair on this storey climbs: 0 on the top storey.
  double stair_h() const;
  // Raised floor of the storey above at (x, y): the first room whose interior holds it.
  double base_z_above(double x, double y) const;
  double floor_h() const;
  double floor_z() const;
};

// A decoration band on a wall face (skirting, wainscot, cornice).
struct Band {
  double z0 = 0.0, z1 = 0.0, t = 0.0;
  QColor col;
  friend bool operator==(const Band&, const Band&) = default;
};
using Bands = std::vector<Band>;

class Scene {
 public:
  explicit Scene(orvu::models::Project& project);

  orvu::models::Project* project;

  // ---- settings read by the build
  bool lights_on = true;
  std::optional<double> curtain_open;  // percent, forced on every curtain
  std::optional<double> door_open;     // percent, forced on every door and gate
  std::optional<int> floor_filter;     // build only this storey (clamped)
  bool skip_mesh_models = false;       // leave model files to the GPU view

  // ---- state of the last build
  std::vector<Face> _faces;
  bool _dirty = true;
  std::optional<_FloorView> _fv;
  std::vector<orvu::models::Footprint> _slab_holes;
  std::vector<double> _floor_zs;  // elevation of every storey, by index
  // Elevation of each built item's storey, keyed by the item itself.
  std::map<std::shared_ptr<orvu::models::FurnitureItem>, double> _furn_dz;
  // Storey index of each built item, so items are answered against their own storey outside a build.
  std::map<std::shared_ptr<orvu::models::FurnitureItem>, int> _furn_floor;
  // The item a parametric builder is drawing (the last one after the furniture step).
  std::shared_ptr<orvu::models::FurnitureItem> _mk_furn;
  bool _bld_active = false;
  std::vector<ModelPlacement> _extra_models;
  double _ex = 4000.0;
  double _cx = 0.0, _cy = 0.0;
  // The highest roof point of the last build (0 without a roof): the orbit
  // cameras frame the house up to it.
  double _roof_top = 0.0;
  std::vector<Vec3> _ground_pts;
  std::vector<int> _built;  // storeys of the last build, in order
  // The last build failed and has been reported; the next paint waits for a
  // change instead of failing (and printing) again.
  bool _build_failed = false;

  // Marks the face list for a rebuild.
  void mark_dirty();
  void set_lights_on(bool on);
  void set_curtain_open(std::optional<double> v);
  void set_door_open(std::optional<double> v);

  // Decoration settings of a wall and opening, with the forced curtain opening.
  Value _decor(const orvu::models::Wall* w = nullptr, const orvu::models::Opening* op = nullptr) const;
  // Whether a lamp is drawn lit: its own switch and the view's.
  bool _lights_on(const orvu::models::FurnitureItem& f) const;

  // ---- build driver (build.cpp)
  // Rebuilds the face list of the chosen storeys; on failure the previous
  // faces and `_dirty` stay and the error reaches the caller.
  void _build();
  // Storeys to build: the filtered one, else the visible ones (storey 0 when none).
  std::vector<int> _floor_indices();
  std::optional<Box> _scene_bounds_multi(orvu::models::Project& root, const std::vector<int>& idxs);
  void _lift_layer(std::vector<Face>& faces, std::size_t n0, double dz);
  void _lift_extra_models(std::size_t m0, double dz);

  // The storey being built, else the project's current storey.
  _FloorView _storey() const;

  // ---- storey layer assembly (layer.cpp)
  void _build_layer(std::vector<Face>& faces, double dz = 0.0);
  // The rooms of the storey layer being built, with a grid over their
  // interiors, so a wall's side probes test only the rooms near the probe
  // (the same first match as a scan of the whole list).
  struct RoomFinder;
  std::shared_ptr<const RoomFinder> _room_finder;
  // Indexes `rooms` for the side probes (null: none).
  void _index_rooms(const Rooms* rooms);
  int _add_roof(std::vector<Face>& faces);

  // ---- walls (wall_sides.cpp, wall_column.cpp, corners.cpp, fence3d.cpp)
  Sides _wall_sides(const orvu::models::Wall& w, const Rooms& rooms);
  int _room_side_at(const orvu::models::Wall& w, double s, const Rooms& rooms, int fallback = 1);
  std::shared_ptr<orvu::models::Room> _side_room(const orvu::models::Wall& w, double s, const Rooms* rooms,
                                                 int sign);
  double _wall_base_z(const orvu::models::Wall& w, const Rooms* rooms = nullptr, const Sides* sides = nullptr);
  double _side_base_z(const orvu::models::Wall& w, const Rooms* rooms = nullptr, int sd = 1);
  void _add_wall_column(std::vector<Face>& faces, const orvu::models::Wall& w, const QColor& wall_base,
                        const Value* dec = nullptr, const Rooms* rooms = nullptr, const Sides& sides = {1});
  void _add_corner_patch(std::vector<Face>& faces, const orvu::geom::Ring& tri, orvu::geom::Point dw,
                         const QColor& col, double H, const std::string& uid,
                         const orvu::models::Wall* w = nullptr, double z0 = 0.0);
  void _add_fence_on_wall(std::vector<Face>& faces, const orvu::models::Wall& w);

  // ---- slabs, pads, ceilings (slabs.cpp, pads.cpp, ceilings.cpp)
  void _add_solid_pad(std::vector<Face>& faces, const orvu::models::Room& room);
  void _add_base_pad(std::vector<Face>& faces, const orvu::models::Room& room, double h, const QColor& col);
  std::vector<orvu::geom::Ring> _slab_polys(const Rooms& rooms);
  std::vector<std::pair<double, std::vector<orvu::geom::Ring>>> _slab_groups(const Rooms& rooms);
  void _add_slab(std::vector<Face>& faces, const orvu::geom::Ring& poly, std::optional<double> h = std::nullopt);
  void _add_ceiling(std::vector<Face>& faces, const orvu::models::Room& room);

  // ---- openings in the scene
  // Model placements and swing (open_models.cpp). The side (+1 along the
  // wall's normal, -1 against it) a door leaf opens toward.
  int _door_side(const orvu::models::Wall& w, double smid, const orvu::models::Opening& op);
  std::optional<ModelPlacement> _door_model_pl(const orvu::models::Wall& w, const orvu::models::Opening& op,
                                               double a_mm, double b_mm, double top, double zoff);
  std::optional<ModelPlacement> _window_model_pl(const orvu::models::Wall& w, const orvu::models::Opening& op,
                                                 double a_mm, double b_mm, double bot, double top);
  std::optional<ModelPlacement> _opening_model_pl(const orvu::models::Wall& w, const orvu::models::Opening& op,
                                                  double a_mm, double b_mm, double bot, double top);
  // Opening angles in degrees: a door's 0..180, every gate's (unclamped).
  double door_deg(const orvu::models::Opening& op) const;
  double _gate_deg(const orvu::models::FurnitureItem* f = nullptr) const;
  // Door leaves or the closed door's model (open_leaves.cpp).
  void _add_door_leaf(std::vector<Face>& faces, const orvu::models::Wall& w, const orvu::models::Opening& op,
                      double a_mm, double b_mm, double top, double zoff = 0.0);
  // Wall bands and the box primitive of the trims (open_bands.cpp). `zh` 0 counts as absent.
  std::pair<Bands, Bands> _wall_bands(double H, const Value& dec);
  void _band_slab(std::vector<Face>& faces, const orvu::models::Wall& w, double a_mm, double b_mm, double z0,
                  double z1, double t, const QColor& col, bool endcaps, const std::string& uid, double zh = 0.0,
                  int side = 1, double thick = 0.0);
  void _wall_box(std::vector<Face>& faces, const orvu::models::Wall& w, double s0, double s1, double o0, double o1,
                 double z0, double z1, const QColor& col, const std::string& uid, BoxFaces which = BOX_ROOM,
                 double zh = 0.0, int side = 1);
  // Curtain geometry and curtain models (open_curtain_geom.cpp).
  std::optional<CurtainGeom> curtain_geom(const orvu::models::Wall& w, double a_mm, double b_mm, double H,
                                          const Value& dec, int sd = 1, double bot = 0.0, double top = 0.0);
  ModelPlacement _curtain_pl(const orvu::models::Wall& w, const std::string& key, double s_mid, double width,
                             double depth, double clear, double z0, double hh, const CurtainGeom& g,
                             std::shared_ptr<const orvu::mesh::TextureSpec> tex = nullptr);
  std::shared_ptr<const orvu::mesh::TextureSpec> _curtain_tex(const orvu::models::Wall& w, const CurtainGeom& g,
                                                              const Value& dec, double sa);
  std::vector<ModelPlacement> _curtain_model_pls(const orvu::models::Wall& w, const CurtainGeom& g,
                                                 const Value& dec);
  bool _curtain_models(std::vector<Face>& faces, const orvu::models::Wall& w, const CurtainGeom& g,
                       const Value& dec);
  // Blinds, curtains and valances (open_blinds.cpp, open_curtains.cpp).
  void _add_blind(std::vector<Face>& faces, const orvu::models::Wall& w, double a_mm, double b_mm, double H,
                  const Value& dec, int sd = 1, double bot = 0.0, double top = 0.0);
  void _add_curtain(std::vector<Face>& faces, const orvu::models::Wall& w, double a_mm, double b_mm, double H,
                    const Value& dec, int sd = 1, double bot = 0.0, double top = 0.0);
  void _add_valance(std::vector<Face>& faces, const orvu::models::Wall& w, const CurtainGeom& g, const Value& dec);
  // Linings, casings, sill and curtain of one opening (open_trims.cpp).
  void _add_opening_trim(std::vector<Face>& faces, const orvu::models::Wall& w, const orvu::models::Opening& op,
                         double a_mm, double b_mm, double top, const std::string& kind, double H, double bot = 0.0,
                         const Rooms* rooms = nullptr, double zoff = 0.0);
  // Doors and windows standing free of walls (open_free.cpp).
  void _add_free_parts(std::vector<Face>& faces);

  // ---- objects (obj_furniture.cpp, obj_mesh.cpp)
  void _add_furniture(std::vector<Face>& faces, const std::shared_ptr<orvu::models::FurnitureItem>& f);
  // Appends one face per triangle of the model fitted into w x d x h, turned by
  // `ang` radians (plus the record's own `yaw`), centred on (cx, cy), lifted by z0.
  void _mesh_model_at(std::vector<Face>& faces, const orvu::data::RecordPtr& fi, double w, double d, double h,
                      double ang, double cx, double cy, double z0 = 0.0, const std::string& path = {},
                      std::optional<Hint> hint = std::nullopt, std::optional<std::string> wall = std::nullopt,
                      bool trim = false, std::shared_ptr<const orvu::mesh::TextureSpec> tex = nullptr,
                      bool force = false);
};

// Plan box (x0, y0, x1, y1) of a storey's walls and items; none when empty.
// Points that are not finite are left out.
std::optional<Box> _scene_bounds(const _FloorView& storey);

// ---- module functions of the scene assembly
// Ring with non-negative area, exactly repeated and exactly collinear points dropped; empty below 3.
orvu::geom::Ring _clean_poly(const orvu::geom::Ring& poly);

// Pieces of a floor's pattern over `poly`: (outline, colour), in generation order.
std::vector<std::pair<orvu::geom::Ring, QColor>> _floor_pattern_faces(const orvu::geom::Ring& poly,
                                                                      const Value& mat);

// Ceiling primitives: every face down or outward by its wanted normal, `ceil` set, layer 2.
void _ceil_face(std::vector<Face>& faces, std::vector<Vec3> pts3, const QColor& col,
                const Vec3& want = {0.0, 0.0, -1.0});
void _ceil_down(std::vector<Face>& faces, const orvu::geom::Ring& poly2d, double z, const QColor& col);
void _ceil_ring(std::vector<Face>& faces, const orvu::geom::Ring& outer, const orvu::geom::Ring& inner, double z,
                const QColor& col);
void _ceil_wall(std::vector<Face>& faces, const orvu::geom::Ring& poly2d, double z0, double z1, const QColor& col,
                bool inward = true);
void _ceil_slab(std::vector<Face>& faces, const orvu::geom::Ring& poly2d, double z_bot, double z_top,
                const QColor& col);
double _ceil_fit_radius(const orvu::geom::Ring& poly, orvu::geom::Point c, double band);
orvu::geom::Ring _circle(orvu::geom::Point c, double r, int segs = 56);

// Foundation lookups at a plan point of one storey.
std::shared_ptr<orvu::models::Room> _pad_at(const _FloorView& storey, double x, double y);
bool on_pad(const _FloorView& storey, double x, double y);
double pad_depth_at(const _FloorView& storey, double x, double y);
double hole_floor_z(const _FloorView& storey, double x, double y);
// A block with outline `poly2d` from z1 - h up to z1 (SOLID_PAD_TOP when absent); no bottom.
void _solid_pad(std::vector<Face>& faces, const orvu::geom::Ring& poly2d, double h, const QColor& col,
                std::optional<double> z1 = std::nullopt, int top_layer = 1);
void _base_pad(std::vector<Face>& faces, const orvu::geom::Ring& poly2d, double h, const QColor& col);
// A slab block hanging from z -1 down by th: top, bottom and one side per ring edge.
void _slab(std::vector<Face>& faces, const orvu::geom::Ring& poly2d, double th, const QColor& col_side,
           const QColor& col_bot);

// A colour from catalogue constructor arguments: (r, g, b), one packed 0xRRGGBB
// integer (alone or in a list) or a colour text.
QColor _qcolor_args(const Value& v);

// The roof's faces for storey `idx` (storey-local); none until the roof engine builds them.
std::vector<Face> roof_faces(orvu::models::Project& project, int idx);

}  // namespace orvu::view3d
