#include "data/furniture.h"

#include "base/errors.h"
#include "base/num.h"
#include "base/text_form.h"
#include "data/lamps.h"
#include "data/model_library.h"
#include "data/table_build.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"

#include <algorithm>
#include <atomic>

namespace orvu::data {

namespace {

RecordPtr non_empty_row(const Value& table, std::string_view key) {
  const Value* row = find_row(table, key);
  return (row && truthy(*row)) ? borrow(*row) : nullptr;
}

double size_value(const Value& v, const char* field) {
  auto x = num::to_float(v);
  if (!x) throw ValueError(std::string("尺寸不是数值（") + field + "）：" + v.dump());
  return *x;
}

const Value& record_field(const Value& rec, const char* field) {
  if (!rec.is_object() || !rec.contains(field))
    throw ValueError(std::string("目录记录缺少尺寸字段：") + field);
  return rec[field];
}

std::string key_of(const Value& item) {
  const Value& k = get(item, "key");
  return k.is_string() ? k.get<std::string>() : std::string();
}

// A static object, so a reference to the fallback height outlives the call that returns it.
const Value& default_height() {
  static const Value h = 700;
  return h;
}

}  // namespace

const Value& _FURN_DEFAULT() {
  static const Value t = build::row({{"name", "未知模型"},
                                     {"cat", "其他"},
                                     {"w", 600.0},
                                     {"d", 600.0},
                                     {"h", 600.0},
                                     {"color", "#C9C3B8"},
                                     {"accent", "#7C7468"},
                                     {"kind", "model"},
                                     {"path", ""}});
  return t;
}

const std::vector<SizeField>& FURN_SIZE_FIELDS() {
  static const std::vector<SizeField> t = {
      {"w", "宽度", 200, 6000}, {"d", "深度", 200, 6000}, {"h", "高度", 20, 3000}};
  return t;
}

namespace {

std::atomic<StandIn> g_stand_in{nullptr};

}  // namespace

void set_stand_in(StandIn fn) { g_stand_in.store(fn); }

RecordPtr furniture(std::string_view key) {
  load_builtin_models();
  // An empty model record counts as missing and lets the later tables answer.
  if (RecordPtr m = model_record(key); m && truthy(*m)) return m;
  if (RecordPtr s = non_empty_row(STRUCTPARTS(), key)) return s;
  if (RecordPtr l = non_empty_row(LAMPS(), key)) return l;
  // The pointer is loaded once, so the null test and the call see the same function even if
  // set_stand_in runs between them.
  if (const StandIn fn = g_stand_in.load(); fn && key.starts_with("lib_")) {
    const std::string other = fn(key);
    if (other != key)
      if (RecordPtr m = model_record(other); m && truthy(*m)) return m;
  }
  return borrow(_FURN_DEFAULT());
}

bool pickable(std::string_view key) {
  load_builtin_models();
  RecordPtr m = model_record(key);
  if (!m || !truthy(*m)) return false;
  const Value& cat = get(*m, "cat");
  // A model without a text category matches none of the excluded groups, so it stays pickable.
  if (!cat.is_string()) return true;
  const std::string& c = cat.get_ref<const std::string&>();
  return c != LAMP_CAT && !has(BUILDPARTS_CATS(), c) && !has(STRUCTPARTS_CATS(), c);
}

Dims dims_of(std::string_view key, const Value& w, const Value& d, const Value& h) {
  RecordPtr rec = furniture(key);
  // Only null falls through to the record: w = 0 stays 0, and a record without `w` is no error
  // when the item brings its own.
  const Value& fw = w.is_null() ? record_field(*rec, "w") : w;
  const Value& fd = d.is_null() ? record_field(*rec, "d") : d;
  const Value& fh = !h.is_null() ? h : get(*rec, "h", default_height());
  return {size_value(fw, "w"), size_value(fd, "d"), size_value(fh, "h")};
}

Dims dims_of(const Value& item) {
  return dims_of(key_of(item), get(item, "w"), get(item, "d"), get(item, "h"));
}

Dims default_dims(std::string_view key) {
  RecordPtr rec = furniture(key);
  return {size_value(record_field(*rec, "w"), "w"), size_value(record_field(*rec, "d"), "d"),
          size_value(get(*rec, "h", default_height()), "h")};
}

std::string item_fit(const Value& item, const RecordPtr& fi) {
  const Value& own = get(item, "fit");
  if (truthy(own)) {
    std::string text = text_form(own);
    if (!text.empty()) return text;
  }
  RecordPtr rec = fi ? fi : furniture(key_of(item));
  const Value& fit = rec ? get(*rec, "fit") : Value();
  return truthy(fit) ? text_form(fit) : std::string();
}

}  // namespace orvu::data
