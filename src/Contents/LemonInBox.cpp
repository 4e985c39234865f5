#include "Contents/LemonInBox.h"
