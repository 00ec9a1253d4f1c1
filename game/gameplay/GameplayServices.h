#pragma once
// The managers the puzzle calls, reached through the hub (MainManager::Instance()). Each call
// does nothing (or returns null) while the hub or that manager is absent, so gameplay code never
// checks for them itself.
//
//   GameplayServices::Raise(EventTypes::MergeMovingObject);
//   engine::Node* ring = GameplayServices::TakeFromPool(GameplayServices::Pooled::Ring);

#include "engine/core/Vector.h"
#include "game/events/EventCallback.h"
#include "game/events/EventTypes.h"

namespace engine {
class Material;
class Node;
}  // namespace engine
class DataManager;
struct GameFeelData;

namespace GameplayServices {

enum class Pooled { Pillar, Ring };
enum class Sound { Take, Explosion };
enum class Haptic { MediumImpact, Success };

DataManager* Data();
// The hub's DataManager's GameFeelData; null when there is none.
const GameFeelData* GameFeel();

void Raise(EventTypes eventType);
void Register(EventTypes eventType, const Zavo::Managers::Events::EventAction& callback,
              bool autoUnregister);

// A pooled pillar or ring, at the origin with no rotation, active; null without a pool.
engine::Node* TakeFromPool(Pooled what);
// A merge explosion at `position`, scale 0.4, Euler angles (-90, 0, 0), no parent, playing; its
// sparks take the colour of `tint` when given.
void PlayMergeExplosion(engine::Vec3 position, const engine::Material* tint = nullptr);
void PlayAudio(Sound sound);
void Vibrate(Haptic haptic);

}  // namespace GameplayServices
