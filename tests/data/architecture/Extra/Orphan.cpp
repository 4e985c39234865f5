#include "Contents/Board.h"
