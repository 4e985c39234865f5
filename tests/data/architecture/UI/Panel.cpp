#include "UI/Panel.h"
#include <SDL2/SDL.h>
#include <imgui.h>
#include <vector>
