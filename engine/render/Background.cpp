/*
 * Holds the one list of live backgrounds, never freed so that destructors running at exit can
 * still use it.
 */
#include "engine/render/Background.h"

namespace engine {

detail::LiveList<Background>& Background::list() {
    static auto* items = new detail::LiveList<Background>();
    return *items;
}

}  // namespace engine
