/*
 * Cuts and shuffles a full level order for later passes.
 */
#include "game/levels/LevelList.h"

#include <algorithm>

#include "game/levels/ListExtension.h"

namespace Zavo::Managers::Scene {

void DropTutorialsAndShuffle(std::vector<int>& order, int tutorials, bool shuffle) {
    // Five entries and nine tutorials give 4; an empty order gives -1, which erases nothing.
    const int drop = std::min(tutorials, static_cast<int>(order.size()) - 1);
    if (drop > 0) order.erase(order.begin(), order.begin() + drop);
    if (shuffle) Zavo::Extensions::ListExtension::Shuffle(order);
}

}  // namespace Zavo::Managers::Scene
