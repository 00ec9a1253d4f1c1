#pragma once
// The script runner's view of the level being played, read through the level registry, and of
// the visible UI. The state line is the board's JSON with a "ui" array of the visible named UI
// nodes, then "currencies" ([{"id":0,"amount":N}], the hub's amounts) and "level" (the persisted
// "Level", 0 when absent); without a level it is {"ui":[...],"currencies":[...],"level":N} where
// the UI alone is shown (the gallery), and missing otherwise.

#include "game/automation/BoardAccess.h"

namespace automation {

class GameBoardAccess : public BoardAccess {
public:
    explicit GameBoardAccess(bool uiOnly = false) : uiOnly_(uiOnly) {}
    int StageCount() const override;
    int PillarCount(int stage) const override;
    std::optional<engine::Vec3> PillarCentre(int stage, int pillar) const override;
    std::optional<engine::Vec3> MergeCentre() const override;
    std::optional<std::string> StateJson() const override;
    std::string WinningScript() const override;

private:
    bool uiOnly_;
};

}  // namespace automation
