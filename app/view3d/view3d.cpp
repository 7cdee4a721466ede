#include "view3d/view3d.h"
