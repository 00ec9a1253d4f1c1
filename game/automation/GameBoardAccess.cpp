#include "game/automation/GameBoardAccess.h"

#include "engine/ui/UiInspector.h"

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
    if (!GameClassesReferences::Instance) {
        if (!uiOnly_) return std::nullopt;
        return "{\"ui\":" + engine::ui::UiStateJson() + "}";
    }
    std::string board = BoardQuery::StateJson();
    if (board.empty() || board.back() != '}') return board;
    board.pop_back();
    board += ",\"ui\":";
    board += engine::ui::UiStateJson();
    board += '}';
    return board;
}

}  // namespace automation
