#pragma once
// One authored row of a keyed asset table.

#include <string>

namespace Zavo::Data {

template <class T>
struct DictionaryData {
    std::string key;
    T value{};

    void Dispose() {}
};

}  // namespace Zavo::Data
