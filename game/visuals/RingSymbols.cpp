/*
 * Keeps one switch and a list of symbols; storing or reading the switch walks the list and calls
 * Apply on each entry. A symbol's slot is its index in that list, so leaving needs no search.
 */
#include "game/visuals/RingSymbols.h"

#include "game/app/GamePrefs.h"
#include "game/visuals/RingSymbol.h"

namespace {

bool shown = true;

std::vector<RingSymbol*>& Registry() {
    static std::vector<RingSymbol*> symbols;
    return symbols;
}

}  // namespace

bool RingSymbols::Shown() {
    return shown;
}

void RingSymbols::SetShown(bool value) {
    GamePrefs::Store().SetInt(kStoreKey, value ? 1 : 0);
    shown = value;
    ApplyToAll();
}

void RingSymbols::ReadStore() {
    shown = GamePrefs::Store().GetInt(kStoreKey, 1) == 1;
    ApplyToAll();
}

const std::vector<RingSymbol*>& RingSymbols::all() {
    return Registry();
}

void RingSymbols::Enlist(RingSymbol* symbol, int32_t& slot) {
    if (slot >= 0) return;
    slot = static_cast<int32_t>(Registry().size());
    Registry().push_back(symbol);
}

void RingSymbols::Leave(int32_t& slot) {
    if (slot < 0) return;
    std::vector<RingSymbol*>& symbols = Registry();
    // When slot 0 of three leaves, symbol 2 moves to 0 and its slot_ must follow.
    RingSymbol* last = symbols.back();
    symbols[slot] = last;
    last->slot_ = slot;
    symbols.pop_back();
    slot = -1;
}

void RingSymbols::ApplyToAll() {
    for (RingSymbol* symbol : Registry()) symbol->Apply();
}
