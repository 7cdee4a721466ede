#include "autogen/autogen.h"
