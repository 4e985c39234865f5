#include "Contents/DollInBox.h"
