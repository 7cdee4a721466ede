#pragma once
// Wall decor settings resolved over catalogue defaults, the plan style, the
// project, a wall and an opening; and the library model of a curtain part.

#include "base/value.h"
#include "data/lookup_fields.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace orvu::data {

namespace detail {

// The `decor` map of a record, or null for a missing record (nullptr, empty pointer).
template <class R>
Value decor_layer(const R& rec) {
  if constexpr (std::is_same_v<R, std::nullptr_t>) {
    return Value();
  } else {
    if constexpr (requires { static_cast<bool>(rec); } && !std::is_same_v<R, Value>)
      if (!rec) return Value();
    return field_decor(rec);
  }
}

template <class P>
Value style_key_of(const P& project) {
  if constexpr (std::is_same_v<P, Value>) {
    const auto& p = project;
    if (!p.is_object() || !p.contains("style")) return Value("cream");
    return p["style"];
  } else {
    return field_style(project);
  }
}

// The layers in order: style key, then the decor maps of project, wall and opening.
Value resolve_decor(const Value& style_key, const Value& project_decor, const Value& wall_decor,
                    const Value& op_decor);

}  // namespace detail

// A new, complete map of the 43 decor settings for the project, or for a wall
// of it, or for an opening of that wall. Pass nullptr (or leave out) the wall
// and the opening for the wider scopes.
template <class P, class W = std::nullptr_t, class O = std::nullptr_t>
Value decor_for(const P& project, const W& wall = nullptr, const O& op = nullptr) {
  return detail::resolve_decor(detail::style_key_of(detail::deref(project)), detail::decor_layer(project),
                               detail::decor_layer(wall), detail::decor_layer(op));
}

// The library model for the curtain part "main", "sheer" or "blind" under the
// resolved settings `dec`, or "" when no library model applies. Does not load the library.
std::string curtain_model_key(const Value& dec, std::string_view part = "main");

}  // namespace orvu::data
