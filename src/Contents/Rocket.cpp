#include "Contents/Rocket.h"
