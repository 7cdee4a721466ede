#pragma once
// Models drawn in place of library keys the built-in library lacks: the
// substitution table's models of the same use, then models of the same use
// for keys that plans name but the fit-out never places.

#include <string>
#include <string_view>

namespace orvu::autogen {

// The first model the catalogue holds that stands in for `key`; `key` itself
// when the catalogue holds `key` or no stand-in of it.
std::string _stand_in(std::string_view key);

// Lets the catalogue's furniture lookup draw missing library keys as their
// stand-ins (once at start-up).
void install_stand_ins();

}  // namespace orvu::autogen
