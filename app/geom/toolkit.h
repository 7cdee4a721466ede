#pragma once
// The whole plane geometry toolkit in one include.

#include "geom/hole.h"
#include "geom/inset.h"
#include "geom/intersect.h"
#include "geom/polygon.h"
#include "geom/pushout.h"
#include "geom/ray.h"
#include "geom/rect.h"
#include "geom/ring.h"
#include "geom/room_guess.h"
#include "geom/vec.h"
