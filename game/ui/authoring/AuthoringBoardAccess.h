#pragma once
// What a script sees of the level editor: @sK.pL names pillar L (build order) of stage K of the
// layout, and `state` prints the edited level with its verdict. During a play-test both go to
// the level being played, as in the game.
//
//   automation::GameBoardAccess playing(/*uiOnly=*/true);
//   AuthoringBoardAccess board(playing);
//   automation::ScriptRunner runner(driver, board, stdout);

#include "game/automation/BoardAccess.h"

class LevelEditor;

class AuthoringBoardAccess : public automation::BoardAccess {
public:
    explicit AuthoringBoardAccess(const automation::BoardAccess& playing) : playing_(playing) {}

    int StageCount() const override;
    int PillarCount(int stage) const override;
    std::optional<engine::Vec3> PillarCentre(int stage, int pillar) const override;
    std::optional<engine::Vec3> MergeCentre() const override;
    // {"editor":{"file":..,"stage":K,"selected":L,"verdict":..,"figures":..,"level":{...}},"ui":[...]}
    std::optional<std::string> StateJson() const override;

private:
    static LevelEditor* Editor();  // the editor, unless a play-test is running
    const automation::BoardAccess& playing_;
};
