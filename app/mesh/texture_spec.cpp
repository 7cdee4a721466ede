#include "mesh/texture_spec.h"
