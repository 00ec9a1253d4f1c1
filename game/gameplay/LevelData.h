#pragma once
// A level: its hint text, its stages in play order (at least one), an optional extra template
// and a decoration template per stage. Loaded from assets/levels/*.json by LevelDataLoader.

#include <string>
#include <vector>

#include "engine/assets/TemplateRegistry.h"
#include "game/gameplay/LevelStartInfo.h"

struct LevelData {
    std::string InfoText;
    std::vector<LevelStartInfo> LevelStartInfos;
    engine::TemplateReference SpecialTemplate;
    std::vector<engine::TemplateReference> Environments;  // entry i decorates stage i
};
