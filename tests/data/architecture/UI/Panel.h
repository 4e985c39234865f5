#pragma once
#include "Rules/Board.h"
