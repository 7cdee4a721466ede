/*
 * Reads typed fields out of a parsed project dictionary and reports bad data as a ValueError
 * naming the record and the field. Lookups go through has, need or get; numbers bound for the plan
 * are then held to its limit, and failures end in the fail functions. The readers differ in what
 * they forgive: required ones reject an absent key, the "or" ones put a default in its place, and
 * the "falsy" ones also replace a present value that truthy rejects.
 */
#include "models/dict_read.h"

#include "base/errors.h"
#include "base/num.h"
#include "base/plan_limit.h"

#include <cmath>
#include <cstdint>

namespace orvu::models::dict {

namespace {
const Value& empty_list() {
  // Static, so list_or_empty can return a reference that outlives the call.
  static const Value kEmpty = Value::array();
  return kEmpty;
}

std::string quoted(std::string_view key) { return "“" + std::string(key) + "”"; }
}  // namespace

void fail_missing(What what, std::string_view key) {
  throw ValueError("项目数据有误：" + std::string(what) + "缺少必需的字段" + quoted(key));
}

void fail_type(What what, std::string_view key, std::string_view expected) {
  // An empty key means the record itself has the wrong type, so no field is named.
  if (key.empty()) throw ValueError("项目数据有误：" + std::string(what) + "应为" + std::string(expected));
  throw ValueError("项目数据有误：" + std::string(what) + "的字段" + quoted(key) + "应为" +
                   std::string(expected));
}

const Value& need_object(const Value& d, What what) {
  if (!d.is_object()) fail_type(what, {}, "字典");
  return d;
}

// False for a non-object instead of an error, so readers built on it treat such a record as one
// without the field.
bool has(const Value& d, std::string_view key) { return d.is_object() && d.find(key) != d.end(); }

const Value& need(const Value& d, What what, std::string_view key) {
  need_object(d, what);
  auto it = d.find(key);
  if (it == d.end()) fail_missing(what, key);
  return *it;
}

namespace {
constexpr std::string_view kInt64Range = "64 位整数范围内的数字";

// The reader keeps integers up to 2^64 - 1; a record holds int64 and refuses the rest.
bool above_int64(const Value& v) {
  // INT64_MAX itself passes; 2^63 is the first value refused.
  return v.is_number_unsigned() && v.get<std::uint64_t>() > std::uint64_t(INT64_MAX);
}
}  // namespace

void fail_beyond_plan(What what, std::string_view key) {
  static const std::string kWithin = "绝对值不超过 " + num::format(num::PLAN_LIMIT, 0) + " 的有限数字";
  fail_type(what, key, kWithin);
}

double plan_value(double x, What what, std::string_view key) {
  if (!num::within_plan(x)) fail_beyond_plan(what, key);
  return x;
}

static Num as_num(const Value& v, What what, std::string_view key) {
  if (!v.is_number()) fail_type(what, key, "数字");
  // Must come before the conversion, since the record's integer could not hold the value. The
  // limit is then checked on the double, and the Num is returned as read, not clamped.
  if (above_int64(v)) fail_type(what, key, kInt64Range);
  Num n = Num::from_value(v);
  plan_value(n.value(), what, key);
  return n;
}

Num req_num(const Value& d, What what, std::string_view key) { return as_num(need(d, what, key), what, key); }

Num num_or(const Value& d, What what, std::string_view key, Num def) {
  // Only an absent key gives the default; an explicit null goes on to as_num and is rejected,
  // unlike in opt_num.
  if (!has(d, key)) return def;
  return as_num(d.at(key), what, key);
}

Num positive_num_or(const Value& d, What what, std::string_view key, Num def) {
  const Num n = num_or(d, what, key, def);
  // The default is tested too, so a `def` of 0 throws when the key is absent. The negated form
  // also catches NaN.
  if (!(n.value() > 0.0)) fail_type(what, key, "正数");
  return n;
}

std::optional<Num> opt_num(const Value& d, What what, std::string_view key) {
  if (!has(d, key) || d.at(key).is_null()) return std::nullopt;
  return as_num(d.at(key), what, key);
}

double float_falsy(const Value& d, What what, std::string_view key, double def) {
  const Value& v = get(d, key);
  // A value truthy rejects gives `def` before its type is looked at.
  if (!truthy(v)) return def;
  auto f = num::to_float(v);
  if (!f) fail_type(what, key, "数字");
  return plan_value(*f, what, key);
}

std::int64_t int_falsy(const Value& d, What what, std::string_view key, std::int64_t def) {
  const Value& v = get(d, key);
  if (!truthy(v)) return def;
  auto i = num::to_int(v);
  if (!i) fail_type(what, key, "整数");
  return *i;
}

std::int64_t int_or(const Value& d, What what, std::string_view key, std::int64_t def) {
  if (!has(d, key)) return def;
  const Value& v = d.at(key);
  // Checked before get<std::int64_t>, which would turn a larger unsigned value negative.
  if (above_int64(v)) fail_type(what, key, kInt64Range);
  if (v.is_number_integer()) return v.get<std::int64_t>();
  if (v.is_number_float()) {
    double x = v.get<double>();
    // Whole floats are accepted, so 3.0 reads as 3 and 3.5 fails. The bound lies just under 2^53,
    // where doubles still hold every integer exactly and the cast cannot overflow.
    if (std::isfinite(x) && x == std::trunc(x) && std::fabs(x) < 9.0e15) return static_cast<std::int64_t>(x);
  }
  fail_type(what, key, "整数");
}

std::string req_text(const Value& d, What what, std::string_view key) {
  const Value& v = need(d, what, key);
  if (!v.is_string()) fail_type(what, key, "文本");
  return v.get<std::string>();
}

std::string text_or(const Value& d, What what, std::string_view key, std::string_view def) {
  const Value& v = get(d, key);
  // Null counts as not given, but an empty string is kept as the text.
  if (v.is_null()) return std::string(def);
  if (!v.is_string()) fail_type(what, key, "文本");
  return v.get<std::string>();
}

bool flag_or(const Value& d, std::string_view key, bool def) {
  if (!has(d, key)) return def;
  return truthy(d.at(key));
}

Value object_copy(const Value& d, What what, std::string_view key, bool strict) {
  if (!has(d, key)) return Value::object();
  const Value& v = d.at(key);
  // When not strict, a null or other value truthy rejects reads as an empty dictionary; when
  // strict it is a type error.
  if (!strict && !truthy(v)) return Value::object();
  if (!v.is_object()) fail_type(what, key, "字典");
  return v;
}

void check_plan_numbers(const Value& v, What what, std::string_view key) {
  if (v.is_number_float() || v.is_number_integer()) {
    if (above_int64(v) || !num::within_plan(*num::to_float(v))) fail_beyond_plan(what, key);
  } else if (v.is_structured()) {
    // Goes down through lists and dictionaries with the same key, so an error names the outer
    // field, not the nested place. Strings, booleans and nulls pass.
    for (const Value& e : v) check_plan_numbers(e, what, key);
  }
}

const Value& list_or_empty(const Value& d, What what, std::string_view key) {
  if (!has(d, key)) return empty_list();
  const Value& v = d.at(key);
  if (!v.is_array()) fail_type(what, key, "列表");
  // Refers into `d`, which must outlive the use of the result.
  return v;
}

}  // namespace orvu::models::dict
