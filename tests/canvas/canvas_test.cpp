#include "canvas/canvas.h"

#include <gtest/gtest.h>
