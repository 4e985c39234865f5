#pragma once
#include "Contents/Board.h"
