#pragma once
// The look of a drop element; the value is the index of that look in the element's dropElements.

enum class CurrencyDropElement { Dollar = 0, Diamond = 1, Coin = 2 };
