/*
 * Answers the script runner's questions about the game in play. Stage, pillar and merge lookups
 * pass straight to BoardQuery, while StateJson builds one JSON line by wrapping the board's own
 * object with scene, UI and economy fields. GameClassesReferences::Instance decides whether there
 * is a board to report, and WinningScript takes its level data from the same registry.
 */
#include "game/automation/GameBoardAccess.h"

#include <cstdio>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/ui/UiInspector.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/automation/DemoScript.h"
#include "game/economy/CurrencyManager.h"
#include "game/gameplay/BoardQuery.h"
#include "game/gameplay/GameClassesReferences.h"

namespace automation {

namespace {

// ,"currencies":[{"id":0,"amount":N},...],"level":N — the amounts the hub plays with and the
// persisted level index.
void AppendEconomy(std::string& json) {
    json += ",\"currencies\":[";
    auto* hub = engine::SceneManager::FindComponent<Zavo::Managers::MainManager>();
    // Without a hub or a currency table the array stays empty, but the level is still written, so
    // the JSON keeps its shape.
    if (const CurrencyManager* table = hub ? hub->CurrencyManager() : nullptr) {
        for (const Currency& currency : table->currencies) {
            // Before the first entry the text ends in '[', so no comma is added; after an entry it
            // ends in '}' and the next one needs a comma.
            if (json.back() == '}') json += ',';
            json += "{\"id\":" + std::to_string(currency.CurrencyId()) +
                    ",\"amount\":" + std::to_string(currency.currencyAmount) + '}';
        }
    }
    json += "],\"level\":";
    json += std::to_string(GamePrefs::SavedLevel());
}

// "scene":"Level3","timeScale":1 — the menu or level scene the loader brought in last (else the
// active scene) and the game's time scale.
void AppendScene(std::string& json) {
    const engine::Scene* scene = nullptr;
    if (auto* hub = engine::SceneManager::FindComponent<Zavo::Managers::MainManager>())
        scene = engine::SceneManager::GetSceneByPath(hub->LastLoadedScene());
    if (!scene) scene = engine::SceneManager::GetActiveScene();
    json += "\"scene\":\"";
    json += scene ? scene->name() : std::string();
    json += "\",\"timeScale\":";
    char number[32];
    // Three significant digits without trailing zeros: 1 prints as 1 and 0.25 as 0.25.
    std::snprintf(number, sizeof number, "%.3g", static_cast<double>(engine::Time::timeScale()));
    json += number;
}

}  // namespace

int GameBoardAccess::StageCount() const {
    return BoardQuery::StageCount();
}

int GameBoardAccess::PillarCount(int stage) const {
    return BoardQuery::PillarCount(stage);
}

std::optional<engine::Vec3> GameBoardAccess::PillarCentre(int stage, int pillar) const {
    return BoardQuery::PillarColliderCenter(stage, pillar);
}

std::optional<engine::Vec3> GameBoardAccess::MergeCentre() const {
    return BoardQuery::MergeAreaColliderCenter();
}

std::optional<std::string> GameBoardAccess::StateJson() const {
    if (!GameClassesReferences::Instance) {
        // The main menu, the gallery or a sample: everything but the board.
        if (!uiOnly_ && !engine::SceneManager::FindComponent<Zavo::Managers::MainManager>())
            return std::nullopt;
        std::string ui = "{";
        AppendScene(ui);
        ui += ",\"ui\":";
        ui += engine::ui::UiStateJson();
        AppendEconomy(ui);
        return ui + '}';
    }
    std::string board = BoardQuery::StateJson();
    // The splice below cuts into the outer braces, so text that is not wrapped in them is returned
    // as it came.
    if (board.empty() || board.front() != '{' || board.back() != '}') return board;
    std::string head = "{";
    AppendScene(head);
    head += ',';
    // Swaps the opening brace for the scene fields: {"stage":0,... becomes
    // {"scene":"Level3","timeScale":1,"stage":0,... and the closing brace is taken off next so
    // more fields can follow.
    board.replace(0, 1, head);
    board.pop_back();
    board += ",\"ui\":";
    board += engine::ui::UiStateJson();
    AppendEconomy(board);
    board += '}';
    return board;
}

std::string GameBoardAccess::WinningScript() const {
    const GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    if (!refs || !refs->LevelData) return {};
    return DemoScriptFor(*refs->LevelData);
}

}  // namespace automation
