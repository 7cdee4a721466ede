#include "furgen/kernel.h"
