#include "Rules/Board.h"
