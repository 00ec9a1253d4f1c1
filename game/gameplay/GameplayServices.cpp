#include "game/gameplay/GameplayServices.h"

#include "game/app/MainManager.h"
#include "game/gameplay/DataManager.h"

using Zavo::Managers::MainManager;

namespace GameplayServices {

namespace {
MainManager* Hub() { return MainManager::Instance(); }
}  // namespace

DataManager* Data() {
    MainManager* hub = Hub();
    return hub ? hub->DataManager.Get() : nullptr;
}

const GameFeelData* GameFeel() {
    DataManager* data = Data();
    return data ? data->GameFeelData : nullptr;
}

void Raise(EventTypes eventType) {
    MainManager* hub = Hub();
    if (auto* bus = hub ? hub->EventManager() : nullptr) bus->InvokeEvent(eventType, nullptr);
}

void Register(EventTypes eventType, const Zavo::Managers::Events::EventAction& callback,
              bool autoUnregister) {
    MainManager* hub = Hub();
    if (auto* bus = hub ? hub->EventManager() : nullptr)
        bus->Register(eventType, callback, autoUnregister);
}

engine::Node* TakeFromPool(Pooled) { return nullptr; }
void PlayMergeExplosion(engine::Vec3) {}
void PlayAudio(Sound) {}
void Vibrate(Haptic) {}

}  // namespace GameplayServices
