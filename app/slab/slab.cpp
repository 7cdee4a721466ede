#include "slab/slab.h"
