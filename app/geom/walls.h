#pragma once
// The whole wall body geometry in one include.

#include "geom/wall_arc.h"
#include "geom/wall_corner.h"
#include "geom/wall_faces.h"
#include "geom/wall_gap.h"
#include "geom/wall_geom.h"
#include "geom/wall_solid.h"
