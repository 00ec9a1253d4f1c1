#pragma once
// The pillar registry: the pillars of each stage in build order. Refers to pillars only; the pool
// owns them.
//
//   auto& pillars =
//   GameClassesReferences::Instance->GameBaseObjectManager->BaseObjectList[k].baseObjects;

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

class BaseObject;

struct BaseObjectList {
    std::vector<engine::Ref<BaseObject>> baseObjects;
};

class GameBaseObjectManager : public engine::Component {
public:
    std::vector<::BaseObjectList> BaseObjectList;

    void CreateBaseObjectList() { BaseObjectList.emplace_back(); }
    // Out-of-range stages are ignored with a log line.
    void AddBaseObject(BaseObject* baseObject, int targetStage);
};
