#pragma once
// The player's "Symbols" switch: whether every ring shows its colour's symbol. Kept in the store
// under "SymbolsState" (1 shown, 0 hidden; absent means shown, so a player who never opens the
// settings still gets them) and applied at once to every ring, on the board or waiting in the pool.
//
//   RingSymbols::ReadStore();        // at start-up, once the store is chosen
//   RingSymbols::SetShown(false);    // stored; every ring's symbol disappears
//   if (RingSymbols::Shown()) ...
//
// Rings take part through their RingSymbol component (RingSymbol.h).

#include <cstdint>
#include <vector>

class RingSymbol;

class RingSymbols {
public:
    static constexpr const char* kStoreKey = "SymbolsState";

    static bool Shown();
    // Stores the switch and shows or hides every ring's symbol.
    static void SetShown(bool shown);
    // Takes the switch from the store (no write) and applies it to every ring.
    static void ReadStore();

    // Every ring symbol in existence, in no particular order.
    static const std::vector<RingSymbol*>& all();

private:
    friend class RingSymbol;
    static void Enlist(RingSymbol* symbol, int32_t& slot);
    static void Leave(int32_t& slot);
    static void ApplyToAll();
};
