#include "game/automation/GameBoardAccess.h"

#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/GameClassesReferences.h"

namespace automation {

int GameBoardAccess::StageCount() const {
    return BoardQuery::StageCount();
}

int GameBoardAccess::PillarCount(int stage) const {
    return BoardQuery::PillarCount(stage);
}

std::optional<engine::Vec3> GameBoardAccess::PillarCentre(int stage, int pillar) const {
    return BoardQuery::PillarColliderCenter(stage, pillar);
}

std::optional<engine::Vec3> GameBoardAccess::MergeCentre() const {
    return BoardQuery::MergeAreaColliderCenter();
}

std::optional<std::string> GameBoardAccess::StateJson() const {
    if (!GameClassesReferences::Instance) return std::nullopt;
    return BoardQuery::StateJson();
}

}  // namespace automation
