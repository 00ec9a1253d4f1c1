#pragma once
// One row of the colour table: a ring colour and the material its rings are drawn with. Rings of
// one colour share the material.

#include <memory>

#include "engine/render/Material.h"
#include "game/gameplay/ObjectType.h"

struct ObjectInfo {
    ObjectType TargetObjectType = ObjectType::None;
    std::shared_ptr<engine::Material> Material;
};
