#pragma once
// The whole plane geometry toolkit in one include.

#include "geom/polygon.h"
#include "geom/vec.h"
