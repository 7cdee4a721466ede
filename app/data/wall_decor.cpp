/*
 * Merges decor settings layer by layer over the defaults, then lets the off values override every
 * layer if the merged decor is disabled. A map merged this way drives the choice of a library
 * model for each curtain part. Neither step changes its input.
 */
#include "data/wall_decor.h"

#include "base/text_form.h"
#include "data/lookup_models.h"
#include "data/styles.h"
#include "data/tables_parts.h"

namespace orvu::data {

namespace detail {

Value resolve_decor(const Value& style_key, const Value& project_decor, const Value& wall_decor,
                    const Value& op_decor) {
  Value out = DECOR_DEFAULTS();
  const Value& style = style_of(style_key.is_string() ? style_key.get<std::string>() : std::string());
  const Value* layers[] = {&get(style, "decor"), &project_decor, &wall_decor, &op_decor};
  for (const Value* layer : layers) {
    if (!layer->is_object()) continue;
    for (auto it = layer->begin(); it != layer->end(); ++it) {
      // A null keeps the value from the layer below, and no layer can add a key the defaults lack.
      if (it.value().is_null() || !DECOR_DEFAULTS().contains(it.key())) continue;
      out[it.key()] = it.value();
    }
  }
  if (!truthy(out["enabled"])) {
    for (auto it = _DECOR_OFF().begin(); it != _DECOR_OFF().end(); ++it) out[it.key()] = it.value();
  }
  return out;
}

}  // namespace detail

std::string curtain_model_key(const Value& dec, std::string_view part) {
  // A missing switch counts as on; only one that is present and falsy ends here.
  if (dec.is_object() && dec.contains("curtain_model") && !truthy(dec["curtain_model"])) return std::string();
  std::string def;
  const char* choice_key = nullptr;
  if (part == "main") {
    def = CURTAIN_MODEL_MAIN;
    choice_key = "curtain_model_main";
  } else if (part == "sheer") {
    def = CURTAIN_MODEL_SHEER;
    choice_key = "curtain_model_sheer";
  } else if (part == "blind") {
    def = CURTAIN_MODEL_BLIND;
  } else {
    return std::string();
  }
  std::string key = def;
  if (choice_key) {
    const Value& choice = get(dec, choice_key);
    if (truthy(choice)) {
      const std::string text = text_form(choice);
      if (!text.empty()) key = text;
    }
  }
  // An unknown chosen key gives an empty string, not the part's default model.
  return detail::model_known(key) ? key : std::string();
}

}  // namespace orvu::data
