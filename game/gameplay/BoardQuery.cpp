/*
 * Answers questions about the board by walking from the level registry to the managers, pillars
 * and rings. Pillar and PillarCount do the range checks that the other pillar queries rely on.
 * State copies ring colours into plain vectors, so ToJson works on a snapshot and needs no live
 * level.
 */
#include "game/gameplay/BoardQuery.h"

#include <vector>

#include "engine/core/Node.h"
#include "engine/physics/Collider.h"
#include "game/gameplay/BaseObject.h"
#include "game/gameplay/GameBaseObjectManager.h"
#include "game/gameplay/GameClassesReferences.h"
#include "game/gameplay/MergeAreaManager.h"
#include "game/gameplay/MovingObject.h"
#include "game/gameplay/MovingObjectAutoMoveSystem.h"

namespace BoardQuery {

namespace {
// Looked up again on every call, so no manager pointer is kept from one level to the next.
GameBaseObjectManager* Pillars() {
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    return refs ? refs->GameBaseObjectManager : nullptr;
}

void AppendColours(std::string& out, const std::vector<ObjectType>& colours) {
    out += '[';
    for (size_t i = 0; i < colours.size(); ++i) {
        if (i) out += ',';
        out += '"';
        // Names go out unescaped, so they must not contain quotes or backslashes.
        out += ObjectTypeName(colours[i]);
        out += '"';
    }
    out += ']';
}
}  // namespace

int StageCount() {
    GameBaseObjectManager* pillars = Pillars();
    return pillars ? static_cast<int>(pillars->BaseObjectList.size()) : 0;
}

int PillarCount(int stage) {
    GameBaseObjectManager* pillars = Pillars();
    if (!pillars || stage < 0 || stage >= StageCount()) return 0;
    return static_cast<int>(pillars->BaseObjectList[static_cast<size_t>(stage)].baseObjects.size());
}

BaseObject* Pillar(int stage, int pillar) {
    // PillarCount is 0 without a registry or manager and for a stage out of range. Passing this
    // check therefore also proves that Pillars() is not null and that both indexes below are
    // valid.
    if (pillar < 0 || pillar >= PillarCount(stage)) return nullptr;
    return Pillars()
        ->BaseObjectList[static_cast<size_t>(stage)]
        .baseObjects[static_cast<size_t>(pillar)]
        .Get();
}

std::optional<engine::Vec3> PillarColliderCenter(int stage, int pillar) {
    BaseObject* p = Pillar(stage, pillar);
    if (!p) return std::nullopt;
    if (auto* collider = p->node()->GetComponent<engine::Collider>())
        return collider->worldCenter();
    // A pillar without a collider still gives a point, its node's position; only a missing pillar
    // gives nullopt.
    return p->node()->position();
}

std::optional<engine::Vec3> MergeAreaColliderCenter() {
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    MergeAreaManager* area = refs ? refs->MergeAreaManager : nullptr;
    if (!area) return std::nullopt;
    std::vector<engine::Collider*> colliders;
    area->node()->GetComponentsInChildren<engine::Collider>(colliders, false);
    // The first tagged collider in search order wins; the others are ignored.
    for (engine::Collider* c : colliders)
        if (c->node()->CompareTag("MergeArea")) return c->worldCenter();
    return std::nullopt;
}

BoardState State() {
    BoardState state;
    GameClassesReferences* refs = GameClassesReferences::Instance.Get();
    if (!refs) return state;
    if (refs->MovingObjectAutoMoveSystem)
        state.stage = refs->MovingObjectAutoMoveSystem->currentStage();
    // Once the last stage is done, the stage equals the stage count, PillarCount returns 0 and the
    // pillar list stays empty.
    for (int l = 0; l < PillarCount(state.stage); ++l) {
        // The list is added before the pillar is looked up, so a null pillar leaves an empty list
        // and later pillars keep their index.
        std::vector<ObjectType>& colours = state.pillars.emplace_back();
        if (BaseObject* pillar = Pillar(state.stage, l))
            for (const engine::Ref<MovingObject>& ring : pillar->ObjectStacks)
                if (ring) colours.push_back(ring->ObjectType);
    }
    if (refs->MergeAreaManager)
        for (const engine::Ref<MovingObject>& ring : refs->MergeAreaManager->MovingObjects)
            if (ring) state.merge.push_back(ring->ObjectType);
    return state;
}

// Commas are written before every element but the first, so empty lists stay valid JSON: a default
// state gives {"stage":0,"pillars":[],"merge":[]}.
std::string ToJson(const BoardState& state) {
    std::string out = "{\"stage\":" + std::to_string(state.stage) + ",\"pillars\":[";
    for (size_t i = 0; i < state.pillars.size(); ++i) {
        if (i) out += ',';
        AppendColours(out, state.pillars[i]);
    }
    out += "],\"merge\":";
    AppendColours(out, state.merge);
    out += '}';
    return out;
}

std::string StateJson() {
    return ToJson(State());
}

}  // namespace BoardQuery
