#pragma once
// One row of the colour table: a ring colour and the material its rings are drawn with.

#include "game/gameplay/ColorMaterial.h"
#include "game/gameplay/ObjectType.h"

struct ObjectInfo {
    ObjectType TargetObjectType = ObjectType::None;
    ColorMaterial Material;
};
