#include "journey_user.h"
