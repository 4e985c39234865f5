#include "Rules/LemonInBox.h"
