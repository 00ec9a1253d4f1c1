/*
 * Copies the current level's text into the linked label, treating a missing registry or level like
 * an empty text.
 */
#include "game/gameplay/tutorial/InfoText.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/LevelData.h"

void InfoText::Initialize() {
    engine::ui::Text* label = InfoTextMesh.Get();
    if (!label) return;
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    const LevelData* level = refs ? refs->LevelData : nullptr;
    // The conditional yields a temporary, a copy of the level's text or an empty string, and the
    // const reference keeps it alive until the method ends.
    const std::string& text = level ? level->InfoText : std::string();
    label->SetText(text);
    label->node()->SetActive(!text.empty());
}

engine::ui::Text* InfoText::FindHudLabel() {
    std::vector<engine::ui::Text*> labels;
    engine::SceneManager::FindComponents(labels, /*includeInactive=*/true);
    for (engine::ui::Text* label : labels)
        if (label->node()->name() == kHudLabelName) return label;
    return nullptr;
}
