#pragma once
// PoolInformation: how one keyed pool is registered: the template object, the
// optional parent of its copies (RootParent) and the number of copies made at
// registration (InitialSpawnCount). The key is the template's name; without
// a template the key is empty. The template is designer data and must outlive
// the registration (copies are made from it on demand).
#include <string>

#include "Platform/Node.h"

namespace DrennGames::FrameWork {

class PoolInformation {
public:
    PoolInformation() = default;
    PoolInformation(Platform::Node* templateObject, Platform::Node* rootParent, int initialSpawnCount)
        : Template(templateObject), RootParent(rootParent), InitialSpawnCount(initialSpawnCount)
    {}

    Platform::Node* Template = nullptr;
    Platform::Node* RootParent = nullptr;
    int InitialSpawnCount = 0;

    std::string Key() const { return Template ? Template->Name() : std::string(); }
};

} // namespace DrennGames::FrameWork
