#pragma once
// What a TV hung in a TV wall needs of the TV-wall models: the screen that
// fills a wall's TV opening and the depths of the niche behind it. The rule
// belongs to the TV-wall generators; the fit-out and the editor read it here.

#include "furgen/tv_bath.h"

namespace orvu::autogen {

using furgen::TV_BOTTOM;
using furgen::TV_H;
using furgen::TV_MOUNT_GAP;
using furgen::TV_NICHE_Y;
using furgen::TV_PAD;
using furgen::TV_W;
// Back-board thickness of a TV-wall model by generator key ("gen_tvwall_…").
using furgen::tvwall_back_t;
// (screen width, screen height, screen bottom height) of the TV filling the
// opening of a TV wall of width w and height h; none stands for the default size.
using furgen::tv_frame_size;

}  // namespace orvu::autogen
