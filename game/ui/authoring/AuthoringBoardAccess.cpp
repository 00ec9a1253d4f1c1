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

namespace {

// The level file's JSON on one line: its layout whitespace dropped, strings kept as they are.
// The file's own text, in its own key order, with no second JSON parser for an ordered object.
std::string OneLine(const std::string& json) {
    std::string out;
    out.reserve(json.size());
    bool inString = false, escaped = false;
    for (char c : json) {
        if (escaped) {
            escaped = false;
        } else if (inString) {
            escaped = c == '\\';
            inString = c != '"';
        } else if (c == ' ' || c == '\n' || c == '\r' || c == '\t') {
            continue;
        } else if (c == '"') {
            inString = true;
        }
        out += c;
    }
    return out;
}

}  // namespace

std::optional<std::string> AuthoringBoardAccess::StateJson() const {
    LevelEditor* editor = Editor();
    if (!editor) return playing_.StateJson();
    // Appended in place: a chain of string sums trips a false overlap warning in GCC 12 at -O3.
    std::string state = "{";
    auto field = [&state](const char* name, const nlohmann::json& value) {
        state.append("\"").append(name).append("\":").append(value.dump()).append(",");
    };
    field("file", editor->file());
    field("stage", editor->stage());
    field("selected", editor->selectedIndex());
    field("verdict", editor->reportPending() ? "" : editor->report().verdict);
    field("reason", editor->report().reason);
    field("figures", editor->report().figures);
    field("unsaved", editor->unsaved());
    field("status", editor->status());
    state.append("\"level\":").append(OneLine(LevelDataLoader::Write(editor->level()))).append("}");
    return "{\"editor\":" + state + ",\"ui\":" + engine::ui::UiStateJson() + "}";
}
