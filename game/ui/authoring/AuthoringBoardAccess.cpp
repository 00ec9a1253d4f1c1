#include "game/ui/authoring/AuthoringBoardAccess.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneManager.h"
#include "engine/ui/UiInspector.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "game/ui/authoring/LevelEditor.h"

LevelEditor* AuthoringBoardAccess::Editor() {
    LevelEditor* editor = engine::SceneManager::FindComponent<LevelEditor>();
    return editor && !editor->playTesting() ? editor : nullptr;
}

int AuthoringBoardAccess::StageCount() const {
    LevelEditor* editor = Editor();
    return editor ? editor->stageCount() : playing_.StageCount();
}

int AuthoringBoardAccess::PillarCount(int stage) const {
    LevelEditor* editor = Editor();
    if (!editor) return playing_.PillarCount(stage);
    // Only the stage on screen can be pointed at.
    return stage == editor->stage() ? static_cast<int>(editor->pillars().size()) : 0;
}

std::optional<engine::Vec3> AuthoringBoardAccess::PillarCentre(int stage, int pillar) const {
    LevelEditor* editor = Editor();
    if (!editor) return playing_.PillarCentre(stage, pillar);
    if (stage != editor->stage() || pillar < 0 ||
        pillar >= static_cast<int>(editor->pillars().size()))
        return std::nullopt;
    const LevelCreatorBaseObject* p = editor->pillars()[static_cast<size_t>(pillar)];
    return p->node()->position() + engine::Vec3{0, LevelEditor::PillarHeight(*p) * 0.5f, 0};
}

std::optional<engine::Vec3> AuthoringBoardAccess::MergeCentre() const {
    return Editor() ? std::nullopt : playing_.MergeCentre();
}

std::optional<std::string> AuthoringBoardAccess::StateJson() const {
    LevelEditor* editor = Editor();
    if (!editor) return playing_.StateJson();
    nlohmann::ordered_json state;
    state["file"] = editor->file();
    state["stage"] = editor->stage();
    state["selected"] = editor->selectedIndex();
    state["verdict"] = editor->reportPending() ? "" : editor->report().verdict;
    state["reason"] = editor->report().reason;
    state["figures"] = editor->report().figures;
    state["unsaved"] = editor->unsaved();
    state["status"] = editor->status();
    state["level"] = nlohmann::ordered_json::parse(LevelDataLoader::Write(editor->level()));
    return "{\"editor\":" + state.dump() + ",\"ui\":" + engine::ui::UiStateJson() + "}";
}
