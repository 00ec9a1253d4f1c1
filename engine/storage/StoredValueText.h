#pragma once
// A stored value as tagged text, the form the browser store keeps in localStorage:
// "i:42", "f:0.100000001", "s:text". The tag keeps the type; floats keep every bit.
//
//   std::string text = engine::EncodeStoredValue(engine::StoredValue(std::in_place_index<0>, 42));
//   std::optional<engine::StoredValue> value = engine::DecodeStoredValue(text);  // int 42
//
// Decoding is strict, since another script of the page may have written anything there: the
// whole text after the tag must be the number (no spaces, signs only '-', no NUL), an int must
// fit 32 bits, a float must not be NaN. Anything else decodes to nothing.

#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/KeyValueStore.h"

namespace engine {

std::string EncodeStoredValue(const StoredValue& value);
std::optional<StoredValue> DecodeStoredValue(std::string_view text);

}  // namespace engine
