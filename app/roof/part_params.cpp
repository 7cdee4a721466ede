/*
 * Builds one roof volume's parameter record in layers, each overriding the last: the project's
 * parameters, the catalogue values of the style _auto_style picks, then the volume's own entry.
 * Kind, material and the pitch and eave limits are settled after the layers, since a later layer
 * may have changed them.
 */
#include "roof/part_params.h"

#include "base/num.h"
#include "base/text_form.h"
#include "data/roofs.h"
#include "roof/params.h"

namespace D = orvu::data;

namespace orvu::roof {

std::string _auto_style(const Value& p, const Value& meta) {
  const std::string style = text_or_empty(get(p, "style"));
  if (truthy(get(meta, "main")) || !_switch_on(p, "auto")) return style;
  const std::string cat = text_or_empty(get(get(D::ROOFS(), style), "cat"));
  const Value& rule = get(D::ROOF_CAT_AUTO(), cat);
  if (!truthy(rule)) return style;
  const double ar = num::float_or(get(meta, "ar"), 0.0);
  const double area = num::float_or(get(meta, "area"), 0.0);
  Value cand;
  // Proportion is tested before size, so a long volume takes the gable or hip entry even when its
  // area is small.
  if (ar >= D::ROOF_VOL_AR_GABLE)
    cand = get(rule, "gable");
  else if (ar >= D::ROOF_VOL_AR_HIP)
    cand = get(rule, "hip");
  else if (area < D::ROOF_VOL_SMALL_A)
    cand = value_or(get(rule, "small"), get(rule, "hip"));
  else
    cand = get(rule, "hip");
  return truthy(cand) ? text_form(cand) : style;
}

Value _part_params(const Value& p, const Value& raw, const Value& meta, int k) {
  Value q = p;
  q["style"] = _auto_style(p, meta);
  const Value& row = get(D::ROOFS(), text_of(q["style"]));
  // Only keys known to ROOF_DEF are taken, and a key present in `raw` blocks the catalogue's value
  // even if it holds null.
  if (row.is_object())
    for (const auto& [key, v] : row.items())
      if (D::ROOF_DEF().contains(key) && !(raw.is_object() && raw.contains(key))) q[key] = v;

  const Value& parts = get(p, "parts");
  if (parts.is_array() && k >= 0 && std::size_t(k) < parts.size() && parts[std::size_t(k)].is_object())
    for (const auto& [key, v] : parts[std::size_t(k)].items())
      if (q.contains(key) || key == "style" || key == "pitch" || key == "eave" || key == "eave_end") q[key] = v;

  // Looked up after the overrides, so a volume's own style decides its kind; failing that the
  // carried kind stands, then hip.
  const Value looked = D::roof_style(text_or_empty(q["style"]));
  std::string kind = text_or_empty(get(looked, "kind"));
  if (kind.empty()) kind = text_or_empty(q["kind"]);
  if (kind.empty()) kind = "hip";
  q["kind"] = kind;
  q["style"] = text_or_empty(q["style"]);

  std::string mk = text_or_empty(get(q, "mat"));
  if (!D::ROOF_MATS().contains(mk)) mk = D::ROOF_MAT_DEF;
  q["mat_key"] = mk;
  q["matx"] = D::roof_mat(mk);
  q["pitch"] = _clamp(get(q, "pitch"), D::ROOF_PITCH_MIN, D::ROOF_PITCH_MAX);
  q["eave"] = _clamp(get(q, "eave"), D::ROOF_EAVE_MIN, D::ROOF_EAVE_MAX);
  return q;
}

}  // namespace orvu::roof
