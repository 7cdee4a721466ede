#include "diag/diag.h"
