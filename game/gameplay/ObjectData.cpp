/*
 * Indexes copies of the rows by colour, so changes to ObjectInfos show in lookups after the next
 * SetDictionary.
 */
#include "game/gameplay/ObjectData.h"

void ObjectData::SetDictionary() {
    ObjectInfosDictionary.clear();
    for (const ObjectInfo& info : ObjectInfos)
        ObjectInfosDictionary.emplace(info.TargetObjectType, info);
}

const ObjectInfo* ObjectData::GetObjectInfo(::ObjectType ObjectType) const {
    auto it = ObjectInfosDictionary.find(ObjectType);
    return it == ObjectInfosDictionary.end() ? nullptr : &it->second;
}
