#include "Rules/Board.h"
#include "Platform/Node.h"
#include "UI/Panel.h"
// #include "UI/InAComment.h" is not an include
