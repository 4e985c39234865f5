#include <imgui.h>
#include <SDL2/SDL.h>
