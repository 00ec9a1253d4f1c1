#pragma once
// A button that raises a bus event, chosen by authoring, without a payload. On a node with a
// push button it raises the event at every click.
//
//   node->AddComponent<engine::ui::Button>();
//   node->AddComponent<ButtonClickAndEventCall>()->ButtonClickCallEvent =
//       EventTypes::SettingsPanelOpenCall;

#include "engine/core/Component.h"
#include "game/events/EventTypes.h"
#include "game/ui/widgets/ClickBinding.h"

class ButtonClickAndEventCall : public engine::Component {
public:
    EventTypes ButtonClickCallEvent = EventTypes::SettingsPanelOpenCall;

    // Raises the event on the hub's bus; nothing before the hub has one.
    void ButtonClick();

    void OnCreated() override { click.Bind(this, &ButtonClickAndEventCall::ButtonClick); }
    void OnStarted() override { click.Bind(this, &ButtonClickAndEventCall::ButtonClick); }

private:
    ClickBinding click;
};
