#include "models/floor.h"

#include "base/num.h"
#include "base/parallel.h"
#include "models/dict_digits.h"
#include "models/dict_read.h"

#include <algorithm>
#include <climits>

namespace orvu::models {

namespace R = orvu::models::dict;

static constexpr std::string_view kFloor = "楼层";

Floor::Floor(std::string name_, int level_) : name(std::move(name_)), level(level_) {}

Value Floor::to_dict() const { return dict_form(*this, Digits::file); }

// Walls per chunk when a storey's form is made on the cores.
constexpr std::size_t WALL_FORM_GRAIN = 64;

Value dict_form(const Floor& f, Digits digits) {
  Value d = object_with_room(11);
  d["name"] = f.name;
  d["level"] = f.level;
  d["h"] = written(f.h != 0.0 ? f.h : 0.0, digits);
  d["visible"] = f.visible;
  // Keys are unique already: a whole copy keeps their order in linear time.
  d["room_data"] = f.room_data.is_object() ? f.room_data : Value::object();
  auto list = [digits](const auto& recs) {
    Value out = Value::array();
    for (const auto& r : recs) out.push_back(dict_form(*r, digits));
    return out;
  };
  {
    // Each wall's form on its own, side by side: a press takes the whole
    // storey's snapshot for its undo.
    Value walls = Value::array();
    auto& items = walls.get_ref<Value::array_t&>();
    items.resize(f.walls.size());
    orvu::parallel::for_each_index(f.walls.size(), WALL_FORM_GRAIN,
                                   [&](std::size_t i) { items[i] = dict_form(*f.walls[i], digits); });
    d["walls"] = std::move(walls);
  }
  d["furnitures"] = list(f.furnitures);
  d["free_parts"] = list(f.free_parts);
  d["texts"] = list(f.texts);
  d["dims"] = list(f.dims);
  if (!f.bg.empty()) d["bg"] = f.bg;
  return d;
}

static constexpr std::string_view kRoom = "房间设置", kUnderlay = "底图";

// A room's settings hold heights and options as numbers; the heights may also
// be texts holding a number, which the room rebuild reads as one.
static void check_room_entry(const Value& e) {
  static constexpr std::string_view kHeights[] = {"solid_h", "base_h", "slab_h", "wf_h", "wf_pitch", "ceil_h"};
  for (auto it = e.begin(); it != e.end(); ++it) {
    R::check_plan_numbers(*it, kRoom, it.key());
    if (it->is_string() && std::find(std::begin(kHeights), std::end(kHeights), it.key()) != std::end(kHeights))
      if (auto x = num::to_float(*it)) R::plan_value(*x, kRoom, it.key());
  }
}

// Reads a record list: every element through the record's own reader.
template <class T>
static void read_list(const Value& d, std::string_view key, std::vector<std::shared_ptr<T>>& out) {
  for (const Value& e : R::list_or_empty(d, kFloor, key)) out.push_back(std::make_shared<T>(T::from_dict(e)));
}

std::shared_ptr<Floor> Floor::from_dict(const Value& d, int level) {
  R::need_object(d, kFloor);
  std::int64_t lv = level;
  if (R::has(d, "level")) {
    auto v = num::to_int(d.at("level"));
    if (!v || *v > INT_MAX || *v < INT_MIN) R::fail_type(kFloor, "level", "整数");
    lv = *v;
  }
  auto f = std::make_shared<Floor>(R::text_or(d, kFloor, "name"), static_cast<int>(lv));
  f->h = R::float_falsy(d, kFloor, "h", 0.0);
  f->visible = R::flag_or(d, "visible", true);
  Value rd = R::object_copy(d, kFloor, "room_data", false);
  for (auto it = rd.begin(); it != rd.end(); ++it) {
    if (!it->is_object()) R::fail_type(kFloor, "room_data", "房间键到字典的映射");
    check_room_entry(*it);
  }
  f->room_data = std::move(rd);
  read_list(d, "walls", f->walls);
  read_list(d, "furnitures", f->furnitures);
  read_list(d, "free_parts", f->free_parts);
  read_list(d, "texts", f->texts);
  read_list(d, "dims", f->dims);
  f->bg = R::object_copy(d, kFloor, "bg", false);
  for (auto it = f->bg.begin(); it != f->bg.end(); ++it) R::check_plan_numbers(*it, kUnderlay, it.key());
  f->_rooms_dirty = true;
  return f;
}

std::shared_ptr<Floor> Floor::clone() const { return from_dict(to_dict(), level); }

}  // namespace orvu::models
