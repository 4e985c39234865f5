#include "Rules/DollInBox.h"
