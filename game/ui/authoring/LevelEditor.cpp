/*
 * Keeps the edited level in two forms: the pillar and ring nodes under the creator's stage
 * parents, and level_, which SetData rewrites from them. An edit changes the nodes first and then
 * calls Edited, which refreshes level_, the pillar list and the marker, and can queue a new
 * verdict for OnUpdate. Tell usually closes the edit with a message for the designer. Bind has to
 * run before anything else, since creator_ is used without a null check.
 */
#include "game/ui/authoring/LevelEditor.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetReport.h"
#include "engine/core/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "game/gameplay/PieceShapes.h"
#include "game/gameplay/authoring/AuthoringLayout.h"
#include "game/gameplay/authoring/LevelCreatorMovingObject.h"
#include "game/gameplay/data/LevelDataLoader.h"
#include "game/ui/authoring/LevelDownload.h"
#include "game/ui/authoring/PlayTest.h"
#include "game/visuals/Palette.h"

namespace {

// Colour values start at 1 and palette names at 0, so value 1 reads the first name. Values outside
// the palette give "no" instead of reading past the array.
const char* ColourName(ObjectType colour) {
    const int i = static_cast<int>(colour) - 1;
    return i >= 0 && i < Palette::kPieceCount ? Palette::kPieceNames[i] : "no";
}

std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Lowers the first letter only, so "Pillar 3" can stand inside a sentence as "pillar 3". The cast
// matters because tolower is undefined for negative char values.
std::string Lower(std::string text) {
    if (!text.empty())
        text[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(text[0])));
    return text;
}

// Positions stay on a 1/100 grid so saved files read as the designer typed them.
float Snap(float v) {
    // For example 1.6667 becomes 166.67, rounds to 167 and comes back as 1.67.
    return std::round(v * 100) / 100;
}

}  // namespace

void LevelEditor::Bind(engine::Node* view, LevelCreator* creator, PlayTest* playTest,
                       engine::Node* selectionMarker, std::string file, LevelData level,
                       bool newFile) {
    view_ = view;
    creator_ = creator;
    playTest_ = playTest;
    marker_ = selectionMarker;
    file_ = std::move(file);
    level_ = std::move(level);
    // Points at this component's own copy, so the creator reads and writes level_ directly and the
    // component must outlive that use.
    creator_->TargetLevelData = &level_;
    // A level without stages still gets one parent, because stageParent() indexes the list
    // unchecked. The parents must exist before GetObject lays the level out in them.
    const size_t stages = std::max<size_t>(1, level_.LevelStartInfos.size());
    while (creator_->StageParents.size() < stages) AddStageParent(*creator_);
    creator_->GetObject();
    stage_ = 0;
    newFile_ = newFile;
}

// The scene is live from here: its pillars can be collected.
void LevelEditor::OnStarted() {
    CollectPillars();
    ShowOnlyStage();
    PlaceMarker();
    // Writes the layout back into level_ and queues the first verdict. It also raises the unsaved
    // flag, which is lowered again since the designer has changed nothing yet.
    Edited();
    unsaved_ = false;
    Tell(newFile_ ? "New level: Save writes " + FileName(file_)
                  : "Opened " + FileName(file_) + ": tap a colour, then a pillar");
}

// The number is the place in pillars_ plus one. A pillar missing from the list would get the count
// plus one, so ask while it is listed: before removing it, or after Edited has collected a new
// one.
std::string LevelEditor::PillarName(const LevelCreatorBaseObject* pillar) const {
    const auto it = std::find(pillars_.begin(), pillars_.end(), pillar);
    return "Pillar " + std::to_string(it - pillars_.begin() + 1);
}

int LevelEditor::selectedIndex() const {
    const auto it = std::find(pillars_.begin(), pillars_.end(), selected_.Get());
    return it == pillars_.end() ? -1 : static_cast<int>(it - pillars_.begin());
}

void LevelEditor::Tell(std::string text, StatusKind kind) {
    status_ = std::move(text);
    statusKind_ = kind;
    Changed();
}

void LevelEditor::Edited(bool rulesChanged) {
    creator_->TargetLevelData = &level_;
    creator_->SetData();
    CollectPillars();
    PlaceMarker();
    // The old value is kept, so dragging a pillar right after stacking a ring does not cancel the
    // verdict the ring asked for.
    reportDirty_ = reportDirty_ || rulesChanged;
    unsaved_ = true;
    Changed();
}

void LevelEditor::OnUpdate() {
    // Several edits within a frame share one solve. During a play test the flag stays up, and the
    // verdict is worked out after the return.
    if (!reportDirty_ || playTesting_) return;
    reportDirty_ = false;
    report_ = ReportLevel(level_, EditorSolveOptions());
    Changed();
}

void LevelEditor::CollectPillars() {
    pillars_.clear();
    stageParent()->GetComponentsInChildren<LevelCreatorBaseObject>(pillars_);
    // Forgets a selection that is no longer under the current stage, so later edits cannot reach a
    // pillar outside the list.
    if (selected_ && std::find(pillars_.begin(), pillars_.end(), selected_.Get()) == pillars_.end())
        selected_ = nullptr;
}

void LevelEditor::ShowOnlyStage() {
    std::vector<engine::MeshRenderer*> renderers;
    for (size_t k = 0; k < creator_->StageParents.size(); ++k) {
        renderers.clear();
        creator_->StageParents[k]->GetComponentsInChildren<engine::MeshRenderer>(renderers, true);
        for (engine::MeshRenderer* r : renderers) r->SetEnabled(static_cast<int>(k) == stage_);
    }
}

// Sums the foot, one step for each drawn segment and the cap. A negative drawn height counts as
// zero segments, so the result never drops below foot plus cap.
float LevelEditor::PillarHeight(const LevelCreatorBaseObject& pillar) {
    return PillarShape::kSegmentStart +
           PillarShape::kSegmentStep * std::max(pillar.drawnHeight(), 0) + PillarShape::kCapRadius;
}

void LevelEditor::PlaceMarker() {
    if (!marker_) return;
    LevelCreatorBaseObject* pillar = selected_.Get();
    marker_->SetActive(pillar != nullptr);
    // The small lift keeps the marker from lying in the same plane as the pillar's base.
    if (pillar) marker_->SetPosition(pillar->node()->position() + engine::Vec3{0, 0.02f, 0});
}

bool LevelEditor::SelectStage(int stage) {
    if (stage < 0 || stage >= stageCount()) return false;
    stage_ = stage;
    // Cleared before the list is collected, so a pillar of the stage being left is not carried
    // over.
    selected_ = nullptr;
    CollectPillars();
    ShowOnlyStage();
    PlaceMarker();
    Tell("Stage " + std::to_string(stage + 1) + " of " + std::to_string(stageCount()));
    return true;
}

bool LevelEditor::AddStage() {
    if (stageCount() >= kMaxStages) {
        Tell("A level has at most " + std::to_string(kMaxStages) + " stages here",
             StatusKind::Problem);
        return false;
    }
    AddStageParent(*creator_);
    // Moves to the new last stage. Its own message is replaced by the next Tell.
    SelectStage(stageCount() - 1);
    Tell("Stage " + std::to_string(stageCount()) + " added: add its pillars");
    return true;
}

bool LevelEditor::RemoveStage() {
    if (stageCount() <= 1) {
        Tell("The only stage stays: Clear all empties it", StatusKind::Problem);
        return false;
    }
    // Fetched before the erase, because afterwards stage_ indexes a different parent or runs past
    // the end.
    engine::Node* parent = stageParent();
    creator_->StageParents.erase(creator_->StageParents.begin() + stage_);
    engine::Engine::DestroyImmediate(parent);
    // Renumbers the parents so their names match their positions again, without a gap.
    for (size_t k = 0; k < creator_->StageParents.size(); ++k)
        creator_->StageParents[k]->SetName("Stage" + std::to_string(k + 1));
    const int removed = stage_;
    // Removing the third of three stages leaves index 1; removing the first keeps index 0, now the
    // former second stage. This must come before ShowOnlyStage and Edited, which both rely on
    // stage_.
    stage_ = std::min(stage_, stageCount() - 1);
    selected_ = nullptr;
    ShowOnlyStage();
    Edited();
    Tell("Stage " + std::to_string(removed + 1) + " removed");
    return true;
}

void LevelEditor::SelectPillar(LevelCreatorBaseObject* pillar) {
    selected_ = pillar;
    PlaceMarker();
    Changed();
}

bool LevelEditor::AddPillar() {
    if (static_cast<int>(pillars_.size()) >= kMaxPillars) {
        Tell("A stage holds at most " + std::to_string(kMaxPillars) + " pillars",
             StatusKind::Problem);
        return false;
    }
    engine::Node* node =
        engine::TemplateRegistry::Shared().Instantiate(creator_->BaseObjectTemplate, stageParent());
    auto* pillar = node ? node->GetComponent<LevelCreatorBaseObject>() : nullptr;
    if (!pillar) {
        Tell("The pillar template did not build (see the log)", StatusKind::Problem);
        return false;
    }
    // A new pillar goes at the right end of the row, and the row shifts to stay centred.
    float right = -kPillarSpacing;
    // Taken before the row moves. With pillars at -0.83 and 0.83, right is 0.83; the row shifts to
    // -1.66 and 0, and the new pillar lands at 1.66, a full spacing from its neighbour.
    for (const LevelCreatorBaseObject* p : pillars_)
        right = std::max(right, p->node()->position().x);
    // The new pillar is not in pillars_ until Edited collects it, so this shift leaves it alone.
    for (LevelCreatorBaseObject* p : pillars_) {
        engine::Vec3 at = p->node()->position();
        p->node()->SetPosition({Snap(at.x - kPillarSpacing * 0.5f), at.y, at.z});
    }
    node->SetPosition({pillars_.empty() ? 0 : Snap(right + kPillarSpacing * 0.5f), 0, 0});
    pillar->SetBaseObjectPillorLimit(0);
    selected_ = pillar;
    Edited();
    Tell("Pillar " + std::to_string(pillars_.size()) + " added: tap a colour, then the pillar");
    return true;
}

bool LevelEditor::RemovePillar() {
    LevelCreatorBaseObject* pillar = selected_.Get();
    if (!pillar) {
        Tell("Select a pillar first: tap it on the board", StatusKind::Problem);
        return false;
    }
    // The name depends on the pillar's place in the list, so it is taken before the pillar goes.
    const std::string name = PillarName(pillar);
    selected_ = nullptr;
    // Destroyed at once, so the SetData and collection inside Edited no longer find it.
    engine::Engine::DestroyImmediate(pillar->node());
    Edited();
    Tell(name + " removed");
    return true;
}

bool LevelEditor::MovePillar(engine::Vec3 delta) {
    LevelCreatorBaseObject* pillar = selected_.Get();
    if (!pillar) {
        Tell("Select a pillar first: tap it on the board", StatusKind::Problem);
        return false;
    }
    PlacePillar(pillar, pillar->node()->position() + delta);
    return true;
}

void LevelEditor::PlacePillar(LevelCreatorBaseObject* pillar, engine::Vec3 ground) {
    const engine::Vec3 at = pillar->node()->position();
    // Keeps the pillar's height and holds it within 8 units sideways and 4 in depth. The limits
    // lie on the snapping grid, so rounding after the clamp cannot push it outside.
    const engine::Vec3 to{Snap(std::clamp(ground.x, -8.0f, 8.0f)), at.y,
                          Snap(std::clamp(ground.z, -4.0f, 4.0f))};
    // A drag that stays within the same hundredth makes no edit, and so does not mark the level
    // unsaved.
    if (to == at) return;
    pillar->node()->SetPosition(to);
    selected_ = pillar;
    Edited(/*rulesChanged=*/false);  // the rules model knows no positions
    char text[96];
    std::snprintf(text, sizeof text, "%s at x %.2f, z %.2f", PillarName(pillar).c_str(), to.x,
                  to.z);
    Tell(text);
}

bool LevelEditor::ChangeLimit(int step) {
    LevelCreatorBaseObject* pillar = selected_.Get();
    if (!pillar) {
        Tell("Select a pillar first: tap it on the board", StatusKind::Problem);
        return false;
    }
    const int rings = pillar->ringCount();
    int limit = pillar->PillarLimit;
    // Only the sign of step counts, not its size. A limit of -1 means as many as the rings, so
    // raising it starts one above them: 3 rings give 4, an empty pillar gives 1. With 8 rings the
    // result is 9 and is refused, and the pillar keeps its limit because only the local copy
    // changed.
    if (step > 0) {
        limit = limit == -1 ? std::max(rings + 1, 1) : limit + 1;
        if (limit > kMaxRings) {
            Tell("A pillar holds at most " + std::to_string(kMaxRings) + " rings",
                 StatusKind::Problem);
            return false;
        }
    } else {
        // Going down with 3 rings, a limit of 5 becomes 4, and the next step would reach 3, the
        // ring count, so it turns into -1.
        if (limit == -1) {
            Tell("The limit is as low as it goes: as many as the rings", StatusKind::Problem);
            return false;
        }
        // Below its rings (or at them) the limit says nothing new: back to "as many as rings".
        limit = limit - 1 <= std::max(rings, 0) ? -1 : limit - 1;
    }
    pillar->PillarLimit = limit;
    Edited();
    Tell(limit == -1 ? PillarName(pillar) + " holds as many as its rings"
                     : PillarName(pillar) + " holds " + std::to_string(limit) + " rings");
    return true;
}

void LevelEditor::ChooseColour(ObjectType colour) {
    colour_ = colour_ == colour ? ObjectType::None : colour;
    Tell(colour_ == ObjectType::None
             ? "No colour: tapping a pillar selects it"
             : std::string(ColourName(colour_)) + ": tap pillars to stack " + ColourName(colour_) +
                   " rings");
}

void LevelEditor::TapPillar(LevelCreatorBaseObject* pillar) {
    if (!pillar) return;
    if (colour_ != ObjectType::None) {
        // StackRing selects the pillar itself, so SelectPillar is needed only when no colour is
        // chosen.
        StackRing(pillar, colour_);
        return;
    }
    SelectPillar(pillar);
    Tell(PillarName(pillar) + " selected: " + std::to_string(pillar->ringCount()) +
         (pillar->ringCount() == 1 ? " ring" : " rings"));
}

bool LevelEditor::StackRing(LevelCreatorBaseObject* pillar, ObjectType colour) {
    selected_ = pillar;
    // A limit of 5 gives room for 5 and -1 gives room for 8. The cap also holds back a larger
    // limit that came in with a level file.
    const int room =
        pillar->PillarLimit == -1 ? kMaxRings : std::min(pillar->PillarLimit, kMaxRings);
    if (pillar->ringCount() >= room) {
        // The pillar was selected even though the ring is refused, and Edited is not reached on
        // this path to move the marker.
        PlaceMarker();
        Tell(PillarName(pillar) + " is full: raise its limit first", StatusKind::Problem);
        return false;
    }
    if (!pillar->AddMovingObject(colour)) {
        Tell("The ring template did not build (see the log)", StatusKind::Problem);
        return false;
    }
    Edited();
    Tell(std::string(ColourName(colour)) + " ring on " + Lower(PillarName(pillar)) + " (" +
         std::to_string(pillar->ringCount()) + (pillar->ringCount() == 1 ? " ring)" : " rings)"));
    return true;
}

bool LevelEditor::RemoveRing() {
    LevelCreatorBaseObject* pillar = selected_.Get();
    // No selection and an empty pillar are both refused, each with its own message.
    if (!pillar || pillar->ringCount() == 0) {
        Tell(pillar ? PillarName(pillar) + " has no ring to remove"
                    : "Select a pillar first: tap it on the board",
             StatusKind::Problem);
        return false;
    }
    pillar->RemoveLastObject();
    Edited();
    Tell("Top ring of " + Lower(PillarName(pillar)) + " removed");
    return true;
}

bool LevelEditor::ResetPillar() {
    LevelCreatorBaseObject* pillar = selected_.Get();
    if (!pillar) {
        Tell("Select a pillar first: tap it on the board", StatusKind::Problem);
        return false;
    }
    pillar->ResetObject();
    // An empty pillar is drawn as a stub, as a new one is.
    pillar->SetBaseObjectPillorLimit(0);
    Edited();
    Tell(PillarName(pillar) + " emptied");
    return true;
}

bool LevelEditor::ClearAll() {
    // Only the layout and level_ are emptied. The file keeps its content until Save, which is why
    // Load can bring it back.
    creator_->ClearObject();
    selected_ = nullptr;
    Edited();
    Tell("Every stage emptied: Load brings the file back");
    return true;
}

bool LevelEditor::Load() {
    engine::AssetReport report;
    // Read into a local first, so a file that fails to load leaves the current layout and level_
    // as they were.
    std::optional<LevelData> level = LevelDataLoader::Load(file_, report);
    if (!level) {
        Tell(report.problems().empty() ? "Cannot read " + FileName(file_)
                                       : report.problems().front().Line(),
             StatusKind::Problem);
        return false;
    }
    creator_->ClearObject();
    level_ = std::move(*level);
    // Matches the number of parents to the file's stages, with at least one. With four parents and
    // two stages in the file, the last two parents are destroyed and dropped from the list.
    while (creator_->StageParents.size() < std::max<size_t>(1, level_.LevelStartInfos.size()))
        AddStageParent(*creator_);
    while (creator_->StageParents.size() > std::max<size_t>(1, level_.LevelStartInfos.size())) {
        engine::Engine::DestroyImmediate(creator_->StageParents.back());
        creator_->StageParents.pop_back();
    }
    creator_->TargetLevelData = &level_;
    creator_->GetObject();
    // Reset before the pillars are collected, as the old index may lie beyond the new list of
    // parents.
    stage_ = 0;
    selected_ = nullptr;
    CollectPillars();
    ShowOnlyStage();
    // Raises the unsaved flag, so the flag is lowered only afterwards.
    Edited();
    unsaved_ = false;
    Tell("Loaded " + FileName(file_), StatusKind::Done);
    return true;
}

bool LevelEditor::Save() {
    // Refreshes level_ from the layout, so the text describes what stands on the board now.
    creator_->SetData();
    const std::string text = LevelDataLoader::Write(level_);
    // Only a file the game opens is written: the loader reads it back first.
    engine::AssetReport check(FileName(file_));
    if (!LevelDataLoader::Read(nlohmann::json::parse(text), check)) {
        const std::string why =
            check.problems().empty() ? "the level is not valid" : check.problems().front().Line();
        Tell("Not saved: " + why, StatusKind::Problem);
        return false;
    }
    std::string error;
    if (!SaveLevelText(file_, text, error)) {
        Tell(error, StatusKind::Problem);
        return false;
    }
    // Reached only after the write reported success; a refused or failed save leaves the flag as
    // it was.
    unsaved_ = false;
    Tell(std::string(kSavesAsDownload ? "Downloaded " : "Saved ") + FileName(file_),
         StatusKind::Done);
    return true;
}

bool LevelEditor::StartPlayTest() {
    if (!playTest_) return false;
    // Brings level_ up to date before the check for stages below and before it is handed to the
    // play test.
    creator_->SetData();
    if (level_.LevelStartInfos.empty()) {
        Tell("Nothing to play: add pillars and rings first", StatusKind::Problem);
        return false;
    }
    if (PlayTest::Closing()) {
        Tell("The last play test is still closing: try again", StatusKind::Problem);
        return false;
    }
    // Also holds back the solver in OnUpdate until the designer returns.
    playTesting_ = true;
    // The editor's camera, board and panel step aside while the level plays.
    if (view_) view_->SetActive(false);
    playTest_->Start(level_);
    Changed();
    return true;
}

void LevelEditor::ReturnFromPlayTest() {
    // A repeated call does nothing, and playTest_ is known to be set because only StartPlayTest
    // raises this flag.
    if (!playTesting_) return;
    playTest_->Stop();
    playTesting_ = false;
    if (view_) view_->SetActive(true);
    ShowOnlyStage();
    Tell("Back from the play test");
}
