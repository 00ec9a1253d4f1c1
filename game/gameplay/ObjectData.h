#pragma once
// The colour table (assets/Gameplay/ObjectData.json): one row per ring colour. The dictionary is
// built at run time from the rows; a colour listed twice keeps its first row.
//
//   objectData.SetDictionary();
//   if (const ObjectInfo* info = objectData.GetObjectInfo(ObjectType::RedObject)) ...

#include <map>
#include <vector>

#include "game/gameplay/ObjectInfo.h"

class ObjectData {
public:
    std::vector<ObjectInfo> ObjectInfos;
    std::map<ObjectType, ObjectInfo> ObjectInfosDictionary;

    void SetDictionary();
    void Initialize() { SetDictionary(); }
    // The row of that colour; nullptr when the table has none.
    const ObjectInfo* GetObjectInfo(ObjectType ObjectType) const;
};
