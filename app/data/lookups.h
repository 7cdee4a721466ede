#pragma once
// The catalogue lookups: the questions the rest of the program asks of the
// catalogue tables. Nothing here keeps state or changes a table.

#include "data/depth_rules.h"
#include "data/fences.h"
#include "data/floors.h"
#include "data/gates.h"
#include "data/holes.h"
#include "data/openings.h"
#include "data/plants.h"
#include "data/rooms_kinds.h"
#include "data/slab_boards.h"
#include "data/structure.h"
#include "data/styles.h"
#include "data/timber.h"
#include "data/wall_decor.h"
