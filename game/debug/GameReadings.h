#pragma once
// What the debug overlay reads of the running game, through the hub when one is loaded (it is
// looked up, never created: the UI gallery and the samples run without one).
//
//   std::optional<size_t> listeners = GameReadings::BusListenerCount();
//   char pools[256];
//   GameReadings::WritePoolSizes(pools, sizeof pools);   // "TorusObject 18, BaseObject 6, ..."

#include <cstddef>
#include <optional>

namespace Zavo::Managers::Events {
class EventManager;
}
namespace Zavo::Managers::Pool {
class PoolingManager;
}

namespace GameReadings {

// Callbacks registered on every event of the bus plus the on-stationary chain.
size_t ListenerCount(const Zavo::Managers::Events::EventManager& bus);
// Idle instances of every pool queue, in identifier order, as "Name count" separated by ", ";
// false (and "none") when the pool has no queue yet. Writes at most `size` bytes, always ended.
bool WritePoolSizes(const Zavo::Managers::Pool::PoolingManager& pool, char* out, size_t size);

// The loaded hub's bus and pool, or nothing.
std::optional<size_t> BusListenerCount();
const Zavo::Managers::Pool::PoolingManager* LoadedPool();

}  // namespace GameReadings
