#pragma once
#include "UI/Panel.h"
