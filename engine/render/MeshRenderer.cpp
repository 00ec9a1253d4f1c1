#include "engine/render/MeshRenderer.h"

namespace engine {

detail::LiveList<MeshRenderer>& MeshRenderer::list() {
    // Never freed: components may leave it during static destruction at exit.
    static auto* items = new detail::LiveList<MeshRenderer>();
    return *items;
}

}  // namespace engine
