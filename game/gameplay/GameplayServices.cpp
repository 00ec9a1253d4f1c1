/*
 * Forwards the puzzle's requests to the hub's managers and translates the small enums of the
 * header into their ids. Each call looks its manager up afresh and holds no pointer between calls,
 * so a manager that appears or goes away later is handled. A request that finds no manager is
 * dropped, not queued.
 */
#include "game/gameplay/GameplayServices.h"

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/app/MainManager.h"
#include "game/gameplay/DataManager.h"
#include "game/services/AudioManager.h"
#include "game/services/HapticControllerZavo.h"
#include "game/services/PoolingManager.h"

using Zavo::Managers::MainManager;

namespace GameplayServices {

namespace {
MainManager* Hub() {
    return MainManager::Instance();
}
}  // namespace

DataManager* Data() {
    MainManager* hub = Hub();
    return hub ? hub->DataManager.Get() : nullptr;
}

// Also null when a DataManager exists but has no assets bound, so callers need their own fallback,
// as MergeAreaManager::JumpTime has.
const GameFeelData* GameFeel() {
    DataManager* data = Data();
    return data ? data->GameFeelData : nullptr;
}

// Handlers receive a null args pointer for events raised here and must not read through it.
void Raise(EventTypes eventType) {
    MainManager* hub = Hub();
    if (auto* bus = hub ? hub->EventManager() : nullptr) bus->InvokeEvent(eventType, nullptr);
}

// A registration made while the bus is absent is lost, so the hub must be up before level
// components initialise.
void Register(EventTypes eventType, const Zavo::Managers::Events::EventAction& callback,
              bool autoUnregister) {
    MainManager* hub = Hub();
    if (auto* bus = hub ? hub->EventManager() : nullptr)
        bus->Register(eventType, callback, autoUnregister);
}

engine::Node* TakeFromPool(Pooled what) {
    MainManager* hub = Hub();
    auto* pool = hub ? hub->PoolingManager() : nullptr;
    if (!pool) return nullptr;
    return pool->GetObjectById(what == Pooled::Pillar ? PoolID::BaseObject : PoolID::TorusObject);
}

void PlayMergeExplosion(engine::Vec3 position, const engine::Material* tint) {
    MainManager* hub = Hub();
    auto* pool = hub ? hub->PoolingManager() : nullptr;
    if (!pool) return;
    // Without a tint the sparks are set to white explicitly, so the colour does not depend on what
    // the pooled effect showed before.
    engine::Node* effect = pool->GetParticleById(PoolID::MergeExplosion, position,
                                                 {0.4f, 0.4f, 0.4f}, {-90, 0, 0}, nullptr);
    // The sparks burst at the next update, so a colour set now is the one they show.
    if (auto* sparks = effect ? effect->GetComponentInChildren<engine::ParticleSystem>() : nullptr)
        sparks->SetExplosion(tint ? tint->color() : engine::Color::White());
}
void PlayAudio(Sound sound) {
    MainManager* hub = Hub();
    if (auto* audio = hub ? hub->AudioManager() : nullptr)
        audio->PlayAudio(sound == Sound::Take ? AudioID::Take : AudioID::Explosion);
}
// Haptics have their own instance and do not go through the hub, so they can work while the hub is
// absent.
void Vibrate(Haptic haptic) {
    if (auto* haptics = Zavo::Utility::HapticControllerZavo::Instance())
        haptics->Vibrate(haptic == Haptic::MediumImpact ? engine::HapticTypes::MediumImpact
                                                        : engine::HapticTypes::Success);
}

}  // namespace GameplayServices
