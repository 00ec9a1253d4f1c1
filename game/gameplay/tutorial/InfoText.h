#pragma once
// Shows the level's InfoText on a label (the HUD's "InfoText" line): set and shown when the level
// is initialised, hidden when the level has none.
//
//   auto* info = levelNode->CreateChild("InfoText")->AddComponent<InfoText>();
//   info->InfoTextMesh = InfoText::FindHudLabel();
//   info->Initialize();   // through the level initialiser, after the registry

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Text.h"
#include "game/gameplay/IInitializable.h"

class InfoText : public engine::Component, public IInitializable {
public:
    static constexpr const char* kHudLabelName = "InfoText";

    engine::Ref<engine::ui::Text> InfoTextMesh;

    void Initialize() override;

    // The label of that name among the loaded scenes, hidden ones included; null when none.
    static engine::ui::Text* FindHudLabel();
};
