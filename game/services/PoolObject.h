#pragma once
// One row of the pool table: which template, how many instances to make at start, and whether
// an instance goes back to its queue by itself when it is deactivated.

#include <string>

#include "engine/assets/TemplateRegistry.h"

namespace Zavo::Managers::Pool {

struct PoolObject {
    engine::TemplateReference objectTemplate;  // every instance carries a PoolElement
    std::string poolName;                      // the name of the row's PoolID
    int objectCount = 0;
    bool goBackOnDisable = false;

    void OnTemplateSet() {}
};

}  // namespace Zavo::Managers::Pool
