#pragma once
// The level editor's working state and every edit a designer makes, on the authoring layout
// (LevelCreator with one stage parent per stage). After each edit the layout is written into the
// edited level (SetData) and the rules model's verdict is worked out again at the next frame.
//
//   editor->ChooseColour(ObjectType::RedObject);
//   editor->TapPillar(pillar);        // stacks a red ring on it and selects it
//   editor->ChangeLimit(+1);
//   editor->Save();                   // the file, or a download in the browser
//
// Only the stage being edited is drawn; the others keep their pillars (and are saved) but their
// renderers are off. Messages for the designer go to status().

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Node.h"
#include "engine/core/Object.h"
#include "game/gameplay/LevelData.h"
#include "game/gameplay/authoring/AuthoringVerdict.h"
#include "game/gameplay/authoring/LevelCreator.h"
#include "game/gameplay/authoring/LevelCreatorBaseObject.h"
#include "game/ui/authoring/AuthoringSetup.h"

class PlayTest;

class LevelEditor : public engine::Component {
public:
    static constexpr int kMaxStages = 6;
    static constexpr int kMaxPillars = 12;  // the rules model's board size
    static constexpr int kMaxRings = 8;     // a pillar's drawn segments
    static constexpr float kPillarSpacing = 1.6667f;
    static constexpr float kNudge = 0.25f;

    enum class StatusKind { Info, Done, Problem };

    // `view` holds the editor's camera, board and panel (hidden during a play-test); `level` is
    // the level as loaded into the layout under `creator`.
    void Bind(engine::Node* view, LevelCreator* creator, PlayTest* playTest,
              engine::Node* selectionMarker, std::string file, LevelData level, bool newFile);

    // Stages.
    int stageCount() const { return static_cast<int>(creator_->StageParents.size()); }
    int stage() const { return stage_; }
    bool SelectStage(int stage);
    bool AddStage();
    bool RemoveStage();

    // Pillars of the stage being edited, in build order.
    const std::vector<LevelCreatorBaseObject*>& pillars() const { return pillars_; }
    LevelCreatorBaseObject* selected() const { return selected_.Get(); }
    int selectedIndex() const;
    void SelectPillar(LevelCreatorBaseObject* pillar);
    bool AddPillar();
    bool RemovePillar();
    bool MovePillar(engine::Vec3 delta);
    // Puts the selected pillar at this ground point (x, z), as a drag on the board does.
    void PlacePillar(LevelCreatorBaseObject* pillar, engine::Vec3 ground);
    bool ChangeLimit(int step);
    // A pillar is being dragged: the camera holds still under the finger meanwhile.
    bool dragging() const { return dragging_; }
    void SetDragging(bool on) { dragging_ = on; }

    // Rings.
    ObjectType colour() const { return colour_; }
    void ChooseColour(ObjectType colour);  // the same colour again puts it down
    // With a colour chosen, stacks a ring of it on the pillar; selects the pillar either way.
    void TapPillar(LevelCreatorBaseObject* pillar);
    bool StackRing(LevelCreatorBaseObject* pillar, ObjectType colour);
    bool RemoveRing();
    bool ResetPillar();
    bool ClearAll();

    // The file.
    const std::string& file() const { return file_; }
    bool Load();
    bool Save();
    bool unsaved() const { return unsaved_; }

    // Plays the level in the real level scene; the play-test's back button comes back here.
    bool StartPlayTest();
    void ReturnFromPlayTest();
    bool playTesting() const { return playTesting_; }

    // The level as it stands (what Save writes) and what the rules model says of it.
    const LevelData& level() const { return level_; }
    const AuthoringReport& report() const { return report_; }
    bool reportPending() const { return reportDirty_; }
    const std::string& status() const { return status_; }
    StatusKind statusKind() const { return statusKind_; }
    // Bumped by every change the panel shows.
    unsigned version() const { return version_; }

    // The drawn top of a pillar (for framing and picking), world units above its base.
    static float PillarHeight(const LevelCreatorBaseObject& pillar);

    void OnStarted() override;
    void OnUpdate() override;

private:
    // The layout changed: written into the level; the verdict is pending when the rules see it.
    void Edited(bool rulesChanged = true);
    void Changed() { ++version_; }
    void Tell(std::string text, StatusKind kind = StatusKind::Info);
    void CollectPillars();
    void ShowOnlyStage();
    void PlaceMarker();
    engine::Node* stageParent() const {
        return creator_->StageParents[static_cast<size_t>(stage_)];
    }
    std::string PillarName(const LevelCreatorBaseObject* pillar) const;

    engine::Node* view_ = nullptr;
    LevelCreator* creator_ = nullptr;
    PlayTest* playTest_ = nullptr;
    engine::Node* marker_ = nullptr;
    std::string file_;
    LevelData level_;
    int stage_ = 0;
    std::vector<LevelCreatorBaseObject*> pillars_;
    engine::Ref<LevelCreatorBaseObject> selected_;
    ObjectType colour_ = ObjectType::None;
    AuthoringReport report_;
    bool reportDirty_ = true;
    bool unsaved_ = false;
    bool newFile_ = false;
    bool playTesting_ = false;
    bool dragging_ = false;
    std::string status_;
    StatusKind statusKind_ = StatusKind::Info;
    unsigned version_ = 0;
};
