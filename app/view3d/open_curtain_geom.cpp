// Where a window's curtain hangs, and the curtain panel and sheer models of
// the library placed in front of it.

#include "data/furniture.h"
#include "data/model_library.h"
#include "data/wall_decor.h"
#include "models/records.h"
#include "pattern/pattern.h"
#include "view3d/open_decor.h"
#include "view3d/scene_state.h"
#include "view3d/scene_utils.h"

#include <algorithm>
#include <cmath>

namespace orvu::view3d {

namespace M = orvu::models;
namespace D = orvu::data;
namespace G = orvu::geom;

namespace {

constexpr double CURTAIN_LEAST_SPAN = 100.0;
constexpr double CURTAIN_LEAST_DROP = 300.0;
constexpr double PANEL_LEAST = 240.0;

std::string text_of(const Value& rec, std::string_view key) {
  const Value& v = get(rec, key);
  return v.is_string() ? v.get<std::string>() : std::string();
}

}  // namespace

// Works out the one set of measures that the box or rod, valance, models and cloth are all placed
// from. An empty result means the span is too short or a number is not finite, and the caller then
// draws no curtain.
std::optional<CurtainGeom> Scene::curtain_geom(const M::Wall& w, double a_mm, double b_mm, double H,
                                               const Value& dec, int sd, double bot, double) {
  CurtainGeom g;
  g.t = w.thick;
  g.sd = sd;
  g.bot = bot;
  g.H = H;
  const double side = decor::num(dec, "curtain_side");
  g.out = decor::num(dec, "curtain_out");
  const double L = w.length();
  g.s0 = std::max(0.0, a_mm - side);
  g.s1 = std::min(L, b_mm + side);
  if (!(g.s1 - g.s0 >= CURTAIN_LEAST_SPAN)) return std::nullopt;
  for (double v : {g.s0, g.s1, H, bot, g.t})
    if (!std::isfinite(v)) return std::nullopt;

  const double drop = decor::num_or(dec, "curtain_drop", 0.0);
  // Without a drop above 1 the cloth ends 10 above the floor.
  g.z_bot = drop > 1.0 ? std::max(5.0, drop) : 10.0;
  // Sill length overrides the drop and ends 100 below the sill: a bot of 900 gives 800. With a
  // sill at 300 or lower the curtain keeps its other length.
  if (decor::text(dec, "curtain_len", "floor") == "sill" && bot > 300.0) g.z_bot = std::max(100.0, bot - 100.0);
  const Value& box = get(dec, "curtain_box");
  // Only an explicit false in curtain_box forces the rod; a missing or non-boolean value leaves
  // the choice to curtain_hang.
  g.hang = box.is_boolean() && !box.get<bool>() ? std::string("rod") : decor::text(dec, "curtain_hang", "box");
  g.z_top = g.hang == "rod" ? H - 70.0 : H - 120.0;
  // On a low wall the top is pushed up to keep the least drop: H of 400 with a box gives 280, and
  // over a z_bot of 10 that becomes 310.
  if (g.z_top - g.z_bot < CURTAIN_LEAST_DROP) g.z_top = g.z_bot + CURTAIN_LEAST_DROP;
  g.opn = std::min(100.0, std::max(0.0, decor::num_or(dec, "curtain_open", 0.0))) / 100.0;
  g.half = (g.s1 - g.s0) / 2.0;
  // Opening narrows each panel but leaves a gathered bundle: a half of 1000 opened 80 percent
  // gives 200, raised to 240. The cap at half keeps the two panels from overlapping on a narrow
  // span.
  g.pw = std::max(g.half * (1.0 - g.opn), std::min(PANEL_LEAST, g.half));
  const G::Point n = w.normal((g.s0 + g.s1) / 2.0);
  g.hint = {n.x * sd, n.y * sd};
  // The lower limit also keeps the later division by fold away from zero.
  g.fold = std::max(80.0, decor::num(dec, "curtain_fold"));
  g.col = decor::color(dec, "curtain_c");
  g.o_in = g.O(0.32 * g.out);
  g.o_out = g.O(g.out);
  return g;
}

ModelPlacement Scene::_curtain_pl(const M::Wall& w, const std::string& key, double s_mid, double width,
                                  double depth, double clear, double z0, double hh, const CurtainGeom& g,
                                  std::shared_ptr<const orvu::mesh::TextureSpec> tex) {
  ModelPlacement pl;
  pl.key = key;
  pl.fi = D::furniture(key);
  pl.path = text_of(*pl.fi, "path");
  pl.fit = text_of(*pl.fi, "fit");
  pl.w = width;
  pl.d = depth;
  pl.h = hh;
  // clear is the gap between the wall and the near side of the model, so half the depth is added
  // to reach its centre: 25 and a depth of 80 give 65.
  const Vec3 c = _wall_pt(w, s_mid, g.O(clear + depth / 2.0), 0.0);
  pl.cx = c[0];
  pl.cy = c[1];
  pl.z0 = z0;
  // This angle turns the direction (0, 1) onto the hint, so the model faces away from the wall on
  // the curtain's side.
  pl.ang = std::atan2(-g.hint.x, g.hint.y);
  pl.hint = Hint::xy(g.hint.x, g.hint.y);
  pl.wall = w.uid;
  pl.sd = g.sd;
  pl.tex = std::move(tex);
  return pl;
}

// Gives a null pointer when the setting names no usable pattern; callers then use the plain colour
// or the model's own look.
std::shared_ptr<const orvu::mesh::TextureSpec> Scene::_curtain_tex(const M::Wall& w, const CurtainGeom& g,
                                                                   const Value& dec, double sa) {
  const Value ref(decor::text(dec, "curtain_tex", ""));
  if (!orvu::pattern::usable(ref)) return nullptr;
  const double span = std::max(1.0, g.pw), tall = std::max(1.0, g.z_top - g.z_bot);
  const double tile = decor::num_or(dec, "curtain_tex_tile", 0.0);
  // A tile size of 10 or less counts as none, and the pattern is then laid once over the whole
  // panel and drop.
  const double tw = tile > 10.0 ? tile : span, th = tile > 10.0 ? tile : tall;
  // The pattern starts at the panel's top corner and runs downward, hence the axis of -1 in z.
  const Vec3 o = _wall_pt(w, sa, g.o_out, g.z_top);
  const G::Point d = w.dir(sa + span / 2.0);
  return std::make_shared<const orvu::mesh::TextureSpec>(
      orvu::pattern::tex_of(ref, orvu::pattern::basis({o[0], o[1], o[2]}, {d.x, d.y, 0.0}, {0.0, 0.0, -1.0}, tw, th)));
}

std::vector<ModelPlacement> Scene::_curtain_model_pls(const M::Wall& w, const CurtainGeom& g, const Value& dec) {
  D::load_builtin_models();
  const std::string key = D::curtain_model_key(dec);
  if (key.empty()) return {};
  std::string skey = D::curtain_model_key(dec, "sheer");
  // A sheer that resolves to the panel's own model is dropped, so the same model is not placed
  // twice.
  if (skey == key) skey.clear();
  const double hh = g.z_top - g.z_bot;
  const double depth = std::max(80.0, 0.68 * g.out);
  std::vector<ModelPlacement> out;
  // One panel starts at s0 and the other ends at s1; any opening shows as the gap between them.
  for (double s : {g.s0, g.s1 - g.pw})
    out.push_back(_curtain_pl(w, key, s + g.pw / 2.0, g.pw, depth, 25.0, g.z_bot, hh, g, _curtain_tex(w, g, dec, s)));
  if (!skey.empty()) {
    // The sheer gets a smaller clearance, 8 against 25, so it starts nearer the wall than the
    // panels, and it takes no pattern.
    const double sdepth = std::max(50.0, 0.34 * g.out);
    for (double s : {g.s0, g.s1 - g.pw})
      out.push_back(_curtain_pl(w, skey, s + g.pw / 2.0, g.pw, sdepth, 8.0, g.z_bot, hh, g));
  }
  return out;
}

// The result tells _add_curtain whether the library supplied the curtain; on false it draws folded
// cloth itself. Arc walls always take that route.
bool Scene::_curtain_models(std::vector<Face>& faces, const M::Wall& w, const CurtainGeom& g, const Value& dec) {
  if (w.is_arc()) return false;
  const std::vector<ModelPlacement> pls = _curtain_model_pls(w, g, dec);
  for (const ModelPlacement& pl : pls) {
    // A patterned panel goes into faces only, with its texture; a plain one is also recorded in
    // _extra_models.
    if (pl.tex) {
      _mesh_model_at(faces, pl.fi, pl.w, pl.d, pl.h, pl.ang, pl.cx, pl.cy, pl.z0, pl.path, pl.hint, pl.wall, true,
                     pl.tex, true);
    } else {
      _extra_models.push_back(pl);
      _mesh_model_at(faces, pl.fi, pl.w, pl.d, pl.h, pl.ang, pl.cx, pl.cy, pl.z0, pl.path, pl.hint, pl.wall, true);
    }
  }
  return !pls.empty();
}

}  // namespace orvu::view3d
