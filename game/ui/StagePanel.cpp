/*
 * Keeps one row of stage circles in step with play. LevelLoaded resets the count, hides every
 * authored layout and picks the one that fits the level's number of stages; StageCompleted then
 * moves the yellow circle one along. Both handlers meet in activeStage, which is null when no
 * layout fits and makes Colour do nothing.
 */
#include "game/ui/StagePanel.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/gameplay/DataManager.h"
#include "game/gameplay/LevelData.h"

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::EventAction;

void StagePanel::Initialize() {
    MainManager* hub = MainManager::Instance();
    if (!hub || !hub->EventManager()) return;
    hub->EventManager()->Register(::EventTypes::LevelLoaded,
                                  EventAction::Bind<&StagePanel::OnLevelLoaded>(this));
    hub->EventManager()->Register(::EventTypes::StageCompleted,
                                  EventAction::Bind<&StagePanel::OnStageCompleted>(this));
}

void StagePanel::OnLevelLoaded(Zavo::Managers::Events::EventArgs*) {
    stageCounter = 0;
    if (engine::ui::Text* text = LevelText.Get())
        text->SetText("LEVEL " + std::to_string(GamePrefs::SavedLevel() + 1));
    // All layouts are hidden before one is shown, so a node listed in several layouts still ends
    // up visible.
    for (::StageCircleInfos& layout : StageCircleInfos)
        for (auto& n : layout.OpenObjects)
            if (engine::Node* node = n.Get()) node->SetActive(false);
    MainManager* hub = MainManager::Instance();
    const DataManager* data = hub ? hub->DataManager.Get() : nullptr;
    const LevelData* level = data ? data->GetLevelData() : nullptr;
    stageTotalCount = level ? static_cast<int>(level->LevelStartInfos.size()) : 0;
    activeStage = nullptr;
    // A level with more stages than authored layouts shows no row rather than a wrong one.
    if (stageTotalCount < 1 || stageTotalCount > static_cast<int>(StageCircleInfos.size())) {
        if (stageTotalCount > 0)
            engine::Log::Warning("StagePanel: no stage row for " + std::to_string(stageTotalCount) +
                                 " stages");
        return;
    }
    // Three stages use entry 2. The pointer refers into StageCircleInfos, so that vector must not
    // be resized while a level is in use.
    activeStage = &StageCircleInfos[static_cast<size_t>(stageTotalCount - 1)];
    for (auto& n : activeStage->OpenObjects)
        if (engine::Node* node = n.Get()) node->SetActive(true);
    for (int i = 0; i < static_cast<int>(activeStage->StageSuccessImage.size()); ++i)
        Colour(i, i == 0 ? YellowColor : WhiteColor);
}

// With three stages, the first call turns circle 0 green and circle 1 yellow; the third turns
// circle 2 green and finds no next circle to mark.
void StagePanel::OnStageCompleted(Zavo::Managers::Events::EventArgs*) {
    if (!activeStage) return;
    Colour(stageCounter, GreenColor);
    ++stageCounter;
    if (stageCounter < stageTotalCount) Colour(stageCounter, YellowColor);
}

void StagePanel::Colour(int circle, engine::Color color) {
    if (!activeStage || circle < 0 || circle >= static_cast<int>(activeStage->StageSuccessImage.size()))
        return;
    if (engine::ui::Image* image = activeStage->StageSuccessImage[static_cast<size_t>(circle)].Get())
        image->SetColor(color);
}
