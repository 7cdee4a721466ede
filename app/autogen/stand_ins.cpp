#include "autogen/stand_ins.h"

#include "data/furniture.h"

namespace orvu::autogen {

// _stand_in lives with the one table of uses (groups.cpp).
void install_stand_ins() { orvu::data::set_stand_in(&_stand_in); }

}  // namespace orvu::autogen
