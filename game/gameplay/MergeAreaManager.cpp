/*
 * Runs the row in which picked rings gather and triples merge. AddMovingObject places an arrival
 * next to rings of its type, or at the end, and an arrival that found a match leads to a merge
 * check. Merged rings leave the list at once, while the remaining ones close up on a timer. Each
 * arrival also restarts the fail timer, which ends the level if the row is still full when it
 * fires. SetPlatforms and Initialize must run before rings arrive.
 */
#include "game/gameplay/MergeAreaManager.h"

#include <algorithm>

#include "engine/core/Node.h"
#include "game/gameplay/GameFeelData.h"
#include "game/gameplay/GameplayServices.h"
#include "game/gameplay/MergePlatform.h"
#include "game/gameplay/MovingObject.h"

namespace {
constexpr float kMergeStep = 0.05f;
constexpr float kCloseUpWait = 0.25f;
constexpr float kFailWait = 0.5f;
// Returned as the target point when the row has no free platform.
const engine::Vec3 kOutOfSight{0, -100, 0};
}  // namespace

void MergeAreaManager::SetPlatforms(std::vector<MergePlatform*> platforms) {
    MergePlatforms = std::move(platforms);
    // One more than the row holds: an arrival is inserted before the triple leaves.
    MovingObjects.reserve(MergePlatforms.size() + 1);
    // CheckMerge clears this buffer but keeps its capacity, so the room is set aside once here.
    mergeGroup_.reserve(MergePlatforms.size() + 3);
}

void MergeAreaManager::Initialize() {
    mergeList.clear();
    gameFeelData = GameplayServices::GameFeel();
}

// Falls back to 0 without tuning data, which leaves only the fixed waits in the timers.
float MergeAreaManager::JumpTime() const {
    return gameFeelData ? gameFeelData->JumpToMergeAreaMoveData.Time : 0.0f;
}

// True while a platform is free. With no platforms it is false, so a fail check would then raise
// LevelFail.
bool MergeAreaManager::GetMergeAreaActive() const {
    return ringCount() < platformCount();
}

engine::Vec3 MergeAreaManager::PlatformPosition(int k) const {
    // An over-full row (never with the lift rule) stacks on the last platform instead of reading
    // past the row.
    if (MergePlatforms.empty()) return node()->position();
    k = std::clamp(k, 0, platformCount() - 1);
    return MergePlatforms[static_cast<size_t>(k)]->node()->position();
}

engine::Vec3 MergeAreaManager::GetActiveLastTorusPoint() const {
    return GetMergeAreaActive() ? PlatformPosition(ringCount()) : kOutOfSight;
}

// Finds the place for an arriving ring. In the row A B B C, a new B matches at index 1, the next
// ring matches too, and it goes in at index 3, giving A B B B C. With a single match it goes
// directly behind that ring.
void MergeAreaManager::AddMovingObject(MovingObject* movingObject) {
    if (!movingObject) return;
    const int n = ringCount();
    int match = -1;
    if (n >= 2) {
        // The last ring is not compared: if it alone matches, appending already puts the arrival
        // beside it, and two rings cannot merge.
        for (int i = 0; i <= n - 2; ++i) {
            MovingObject* ring = MovingObjects[static_cast<size_t>(i)].Get();
            if (ring && ring->ObjectType == movingObject->ObjectType) {
                match = i;
                break;
            }
        }
    }
    if (match >= 0) {
        MovingObject* next = MovingObjects[static_cast<size_t>(match + 1)].Get();
        const bool pair = next && next->ObjectType == movingObject->ObjectType;
        RePlacementMergeObjects(movingObject, pair ? match + 2 : match + 1);
    } else {
        JumpToLastIndex(movingObject);
    }
    // Started after the ring is in the list, and on both paths, so each arrival gets a full
    // waiting time.
    FailCheck();
}

void MergeAreaManager::RePlacementMergeObjects(MovingObject* movingObject, int targetIndex) {
    // An index equal to the ring count means the match ends the row, so the arrival is appended
    // instead.
    if (targetIndex < ringCount()) {
        MovingObjects.insert(MovingObjects.begin() + targetIndex,
                             engine::Ref<MovingObject>(movingObject));
        // Rings behind the insertion have moved up one index and need new positions. The arrival
        // alone gets MergeAreaMove with its platform; the others just shift.
        for (int k = 0; k < ringCount(); ++k) {
            MovingObject* ring = MovingObjects[static_cast<size_t>(k)].Get();
            if (!ring) continue;
            MergePlatform* platform =
                MergePlatforms.empty()
                    ? nullptr
                    : MergePlatforms[static_cast<size_t>(std::min(k, platformCount() - 1))];
            if (ring == movingObject)
                ring->MergeAreaMove(PlatformPosition(k), platform);
            else
                ring->MoveToMergePlacementPosition(PlatformPosition(k), 0);
        }
    } else {
        JumpToLastIndex(movingObject);
    }
    // A triple can only form when the arrival found a match, so the append path of AddMovingObject
    // skips this check.
    CheckMerge();
}

void MergeAreaManager::JumpToLastIndex(MovingObject* movingObject) {
    // Taken before the ring is added, so it is the index the ring will have.
    const int k = ringCount();
    MergePlatform* platform =
        MergePlatforms.empty()
            ? nullptr
            : MergePlatforms[static_cast<size_t>(std::min(k, platformCount() - 1))];
    movingObject->MergeAreaMove(PlatformPosition(k), platform);
    MovingObjects.emplace_back(movingObject);
}

// Collects equal neighbours in threes, takes them out of the row and schedules the closing up of
// the rest.
void MergeAreaManager::CheckMerge() {
    if (ringCount() < 3) return;
    mergeGroup_.clear();
    // Counts equal neighbouring pairs, not rings. For A B B B C it is 0 at k = 0, 1 at k = 1 and 2
    // at k = 2, which collects indices 1, 2 and 3. Reaching 2 needs k of at least 1, so k - 1 is a
    // valid index.
    int run = 0;
    for (int k = 0; k + 1 < ringCount(); ++k) {
        MovingObject* a = MovingObjects[static_cast<size_t>(k)].Get();
        MovingObject* b = MovingObjects[static_cast<size_t>(k + 1)].Get();
        if (a && b && a->ObjectType == b->ObjectType) {
            if (++run == 2) {
                mergeGroup_.push_back(MovingObjects[static_cast<size_t>(k - 1)].Get());
                mergeGroup_.push_back(a);
                mergeGroup_.push_back(b);
                run = 0;
            }
        } else {
            run = 0;
        }
    }
    if (!mergeGroup_.empty()) {
        GameplayServices::Vibrate(GameplayServices::Haptic::Success);
        const float t = JumpTime();
        // Runs over the separate buffer because erasing shifts the indices of MovingObjects; each
        // ring is therefore looked up again by pointer.
        for (size_t j = 0; j < mergeGroup_.size(); ++j) {
            MovingObject* ring = mergeGroup_[j];
            auto it = std::find(MovingObjects.begin(), MovingObjects.end(), ring);
            if (it != MovingObjects.end()) MovingObjects.erase(it);
            // The rings get staggered times past the jump: with a jump time of 0.3 the three
            // receive 0.35, 0.40 and 0.45.
            ring->Merge(static_cast<float>(j) * kMergeStep + t + kMergeStep);
        }
    }
    // A new check replaces a pending close-up, so the row closes 0.25 after the latest one. This
    // also happens when nothing merged.
    checkMergeTimer.Dispose();
    checkMergeTimer =
        engine::Timer::After(kCloseUpWait, [this] { AllObjectRePlace(); }).BindTo(this);
}

void MergeAreaManager::AllObjectRePlace() {
    for (int k = 0; k < ringCount(); ++k)
        if (MovingObject* ring = MovingObjects[static_cast<size_t>(k)].Get())
            ring->MoveToMergePlacementPosition(PlatformPosition(k), 0);
}

// The row is judged when the timer fires, not when the ring arrives, so a merge that frees a
// platform in the meantime prevents the fail. Another arrival restarts the wait.
void MergeAreaManager::FailCheck() {
    failTimer.Dispose();
    failTimer = engine::Timer::After(JumpTime() + kFailWait, [this] {
                    if (!GetMergeAreaActive()) GameplayServices::Raise(EventTypes::LevelFail);
                }).BindTo(this);
}

// Spaces the platforms evenly and centres them on the parent's x = 0: five platforms at distance 1
// stand at -2, -1, 0, 1 and 2. A null platform is skipped but keeps its gap.
void MergeAreaManager::SetPlatformPositions() {
    const int count = platformCount();
    for (int k = 0; k < count; ++k) {
        MergePlatform* platform = MergePlatforms[static_cast<size_t>(k)];
        if (!platform) continue;
        platform->node()->SetLocalPosition({mergeDistance * k - mergeDistance * (count - 1) * 0.5f,
                                            MergePlatformObjectPositionY, 0});
    }
}
