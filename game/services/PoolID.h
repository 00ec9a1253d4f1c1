#pragma once
// What the pool hands out. A pool table row's poolName is the name of its identifier, and rows
// are listed in identifier order.
//
//   engine::Node* ring = pool->GetObjectById(PoolID::TorusObject);
//   std::string_view name = PoolIDName(PoolID::TorusObject);   // "TorusObject"

#include <cstddef>
#include <string_view>

enum class PoolID {
    Currency = 0,
    CurrencyDropElement = 1,
    CurrencyText = 2,
    TorusObject = 3,
    BaseObject = 4,
    MergeExplosion = 5,
};

inline constexpr std::size_t kPoolIDCount = 6;

// The enumerator's name; empty for a value outside the table.
std::string_view PoolIDName(PoolID id);
