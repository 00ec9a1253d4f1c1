/*
 * Maps identifiers to store keys and carries out the entries' writes: the cache is updated first,
 * then that cached value goes to the game's store. An identifier outside the enum yields an empty
 * name.
 */
#include "game/services/PrefEntries.h"

#include "game/app/GamePrefs.h"

std::string_view PrefIDName(PrefStringID id) {
    return id == PrefStringID::string1 ? "string1" : "";
}
std::string_view PrefIDName(PrefFloatID id) {
    return id == PrefFloatID::float1 ? "float1" : "";
}
std::string_view PrefIDName(PrefIntID id) {
    return id == PrefIntID::int1 ? "int1" : "";
}

void PrefStringData::val(std::string value) {
    _val = std::move(value);
    GamePrefs::Store().SetString(PrefName, _val);
}

void PrefFloatData::val(float value) {
    _val = value;
    GamePrefs::Store().SetFloat(PrefName, _val);
}

void PrefIntData::val(int value) {
    _val = value;
    GamePrefs::Store().SetInt(PrefName, _val);
}
