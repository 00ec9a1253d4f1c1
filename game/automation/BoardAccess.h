#pragma once
// What the script runner needs of the level being played: where its named objects are and what
// the board holds. The game's implementation reads the level registry (GameBoardAccess).

#include <optional>
#include <string>

#include "engine/core/Vector.h"

namespace automation {

class BoardAccess {
public:
    virtual ~BoardAccess() = default;

    virtual int StageCount() const = 0;
    virtual int PillarCount(int stage) const = 0;
    // World centres; empty when the object does not exist.
    virtual std::optional<engine::Vec3> PillarCentre(int stage, int pillar) const = 0;
    virtual std::optional<engine::Vec3> MergeCentre() const = 0;
    // {"stage":K,"pillars":[[...],...],"merge":[...]}; empty when no level is being played.
    virtual std::optional<std::string> StateJson() const = 0;
    // A script playing the solver's shortest win of the level being played, from its start
    // position; empty when no level is being played or no win is known.
    virtual std::string WinningScript() const { return {}; }
};

}  // namespace automation
