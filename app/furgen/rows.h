#pragma once
// Catalogue rows contributed by each generator family; the catalogue joins
// them and sorts them into catalogue order.

#include "furgen/catalogue.h"

#include <optional>
#include <string>
#include <vector>

namespace orvu::furgen {

// A row with whole-millimetre sizes.
GenModelSpec gen_row(int no, const char* key, const char* name, const char* cat, int w, int d, int h,
                     std::optional<std::string> fit, Generator gen, std::optional<std::string> plan);

std::vector<GenModelSpec> dining_rows();    // dining and coffee tables, chairs, fruit, flowers
std::vector<GenModelSpec> tv_bath_rows();   // TV walls and consoles, wall art, bathroom fittings
std::vector<GenModelSpec> vanity_rows();    // vanity sets, appliances, cabinets, sofa, hobs
std::vector<GenModelSpec> fittings_rows();  // switches, sockets, fans, cameras, doors, windows, openings

}  // namespace orvu::furgen
