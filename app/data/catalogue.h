#pragma once
// The catalogue and model library in one include (namespace orvu::data, alias D).
// Prefer the single header a source needs: this one pulls in every table.

#include "data/categories.h"
#include "data/ceilings.h"
#include "data/furniture.h"
#include "data/lamps.h"
#include "data/mesh_hooks.h"
#include "data/model_library.h"
#include "data/record.h"
#include "data/roofs.h"
#include "data/tables_floor.h"
#include "data/tables_parts.h"
#include "data/tables_structure.h"
#include "data/user_index.h"
#include "data/wall_finishes.h"
