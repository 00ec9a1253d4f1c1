#pragma once
// The level editor's screen: a header (title, file, Load, Save, stage tabs), the board area in
// which the stage is drawn and tapped, and the tools (verdict with the difficulty figures, ring
// colours, the selected pillar's limit, moves and removals, Add pillar, Clear all, Play test).
// Portrait screens stack header, board and tools; wide ones put header and tools in a column on
// the right. It redraws from the LevelEditor whenever the editor's version moves on.
//
// Named nodes for scripts: AuthorTitle, AuthorFile, AuthorLoad, AuthorSave, AuthorStage1..6,
// AuthorAddStage, AuthorRemoveStage, AuthorVerdict, AuthorFigures, AuthorColourBlue (Green,
// Orange, Purple, Red, Turquoise, Yellow), AuthorPillar, AuthorLimit, AuthorLimitDown,
// AuthorLimitUp, AuthorMoveLeft, AuthorMoveRight, AuthorMoveBack, AuthorMoveFront,
// AuthorRemoveRing, AuthorResetPillar, AuthorRemovePillar, AuthorAddPillar, AuthorClearAll,
// AuthorPlayTest, AuthorStatus, AuthorInfoText (the level's hint line and special
// template).

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/ui/UiGeometry.h"

class LevelEditor;

// Builds the screen under `canvasNode`; returns the board area (the node the stage is drawn in).
engine::Node* BuildLevelEditorPanel(engine::Node* canvasNode, LevelEditor* editor);
