/*
 * Looks up the hub and its bus anew at each click, so a click before either exists is silently
 * dropped.
 */
#include "game/ui/widgets/ButtonClickAndEventCall.h"

#include "game/app/MainManager.h"
#include "game/events/EventManager.h"

void ButtonClickAndEventCall::ButtonClick() {
    Zavo::Managers::MainManager* hub = Zavo::Managers::MainManager::Instance();
    if (Zavo::Managers::Events::EventManager* bus = hub ? hub->EventManager() : nullptr)
        bus->InvokeEvent(ButtonClickCallEvent, nullptr);
}
