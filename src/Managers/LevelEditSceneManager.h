#pragma once
// LevelEditSceneManager: the empty application-wide marker of the level
// editor's own scene (DynamicSingleton). The scene manager never switches
// to that scene; it is loaded on its own.
#include "Core/Singleton/DynamicSingleton.h"

namespace DrennGames::FrameWork {

class LevelEditSceneManager : public DynamicSingleton<LevelEditSceneManager> {};

} // namespace DrennGames::FrameWork
