#pragma once
// The script runner's view of the level being played, read through the level registry.

#include "game/automation/BoardAccess.h"

namespace automation {

class GameBoardAccess : public BoardAccess {
public:
    int StageCount() const override;
    int PillarCount(int stage) const override;
    std::optional<engine::Vec3> PillarCentre(int stage, int pillar) const override;
    std::optional<engine::Vec3> MergeCentre() const override;
    std::optional<std::string> StateJson() const override;
};

}  // namespace automation
