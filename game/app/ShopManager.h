#pragma once
// The shop's data asset; the game has no shop content yet, the hub keeps the slot.

class ShopManager {};
