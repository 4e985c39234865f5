#include "Rules/Rocket.h"
