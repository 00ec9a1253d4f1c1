#pragma once
// The stage row of the HUD: "LEVEL N" and one circle per stage of the level, the stage being
// played yellow, completed stages green, the rest white. Entry k of StageCircleInfos is the
// layout for a level of k + 1 stages.

#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/events/EventArgs.h"
#include "game/gameplay/IInitializable.h"

namespace engine {
class Node;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

struct StageCircleInfos {
    std::vector<engine::Ref<engine::Node>> OpenObjects;  // shown together for this layout
    std::vector<engine::Ref<engine::ui::Image>> StageSuccessImage;  // one circle per stage
};

class StagePanel : public engine::Component, public IInitializable {
public:
    engine::Ref<engine::ui::Text> LevelText;
    engine::Color WhiteColor = engine::Color::White();
    engine::Color YellowColor = engine::Color::Hex(0xFFC02E);
    engine::Color GreenColor = engine::Color::Hex(0x2FBF71);
    std::vector<::StageCircleInfos> StageCircleInfos;

    void Initialize() override;
    void OnLevelLoaded(Zavo::Managers::Events::EventArgs* args);
    void OnStageCompleted(Zavo::Managers::Events::EventArgs* args);

    int stageCount() const { return stageTotalCount; }
    int stagesDone() const { return stageCounter; }

private:
    void Colour(int circle, engine::Color color);

    int stageTotalCount = 0;
    int stageCounter = 0;
    ::StageCircleInfos* activeStage = nullptr;
};
