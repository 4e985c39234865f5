#include <SDL2/SDL.h>
#include "Platform/Node.h"
