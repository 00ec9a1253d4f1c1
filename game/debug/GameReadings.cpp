/*
 * Reads listener counts and pool sizes from the running game for display, without changing either.
 * The hub is searched for on each call rather than cached, so a scene change cannot leave a stale
 * pointer here. Without a hub, the readings come back empty or null.
 */
#include "game/debug/GameReadings.h"

#include <cstdio>

#include "engine/core/SceneManager.h"
#include "game/app/MainManager.h"
#include "game/events/EventManager.h"
#include "game/services/PoolID.h"
#include "game/services/PoolingManager.h"

namespace GameReadings {

namespace {

const Zavo::Managers::MainManager* LoadedHub() {
    return engine::SceneManager::FindComponent<Zavo::Managers::MainManager>();
}

}  // namespace

size_t ListenerCount(const Zavo::Managers::Events::EventManager& bus) {
    size_t count = bus.OnStationaryChain().size();
    // Walks the event types as numbers from 0, so their values must stay contiguous.
    for (size_t e = 0; e < kEventTypesCount; ++e)
        count += bus.Entry(static_cast<EventTypes>(e)).size();
    return count;
}

bool WritePoolSizes(const Zavo::Managers::Pool::PoolingManager& pool, char* out, size_t size) {
    if (size == 0) return false;
    size_t used = 0;
    out[0] = '\0';
    bool any = false;
    for (size_t i = 0; i < kPoolIDCount; ++i) {
        const auto id = static_cast<PoolID>(i);
        if (!pool.HasQueue(id)) continue;
        const std::string_view name = PoolIDName(id);
        const int n =
            std::snprintf(out + used, size - used, "%s%.*s %zu", any ? ", " : "",
                          static_cast<int>(name.size()), name.data(), pool.QueueCount(id));
        any = true;
        // snprintf returns the length it wanted to write. With 10 bytes left, "BaseObject 6" needs
        // 12 characters, so "BaseObjec" and the terminator are stored and the loop ends.
        if (n < 0 || static_cast<size_t>(n) >= size - used) break;  // cut at the end of the buffer
        used += static_cast<size_t>(n);
    }
    if (!any) std::snprintf(out, size, "none");
    return any;
}

std::optional<size_t> BusListenerCount() {
    const Zavo::Managers::MainManager* hub = LoadedHub();
    // An empty result means there is no bus to ask, which differs from a bus with 0 listeners.
    const Zavo::Managers::Events::EventManager* bus = hub ? hub->EventManager() : nullptr;
    if (!bus) return std::nullopt;
    return ListenerCount(*bus);
}

const Zavo::Managers::Pool::PoolingManager* LoadedPool() {
    const Zavo::Managers::MainManager* hub = LoadedHub();
    return hub ? hub->PoolingManager() : nullptr;
}

}  // namespace GameReadings
