// Questions the page can ask the running game, for the browser's end-to-end test and for anyone
// poking at the game from the console:
//
//   Module._ringmerge_PillarCount(0)              // pillars of stage 0 (0 without a level)
//   Module._ringmerge_PillarScreenX(0, 2)         // stage 0 pillar 2 on screen, drawing-buffer
//   Module._ringmerge_PillarScreenY(0, 2)         //   pixels from the bottom-left; NaN if unknown
//   UTF8ToString(Module._ringmerge_StateJson())   // {"stage":0,"pillars":[[...]],"merge":[...]}
//   UTF8ToString(Module._ringmerge_UiStateJson()) // [{"name":"PlayButton","kind":"button",...}]
//   Module._ringmerge_SetSafeArea(l, t, r, b)     // the page's safe-area insets, device pixels
//   Module._ringmerge_GameTime()                  // seconds of game time since launch
#ifdef __EMSCRIPTEN__

#include <emscripten.h>

#include <cmath>
#include <optional>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Time.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/UiInspector.h"
#include "game/gameplay/BoardQuery.h"

namespace {

// On screen when the pillar exists and lies in front of the main camera.
std::optional<engine::Vec3> PillarOnScreen(int stage, int pillar) {
    engine::Camera* camera = engine::Camera::main();
    std::optional<engine::Vec3> world = BoardQuery::PillarColliderCenter(stage, pillar);
    if (!camera || !world) return std::nullopt;
    engine::Vec3 screen = camera->WorldToScreenPoint(*world);
    if (screen.z <= 0) return std::nullopt;
    return screen;
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE int ringmerge_StageCount() { return BoardQuery::StageCount(); }

EMSCRIPTEN_KEEPALIVE int ringmerge_PillarCount(int stage) { return BoardQuery::PillarCount(stage); }

EMSCRIPTEN_KEEPALIVE double ringmerge_PillarScreenX(int stage, int pillar) {
    std::optional<engine::Vec3> p = PillarOnScreen(stage, pillar);
    return p ? p->x : std::nan("");
}

EMSCRIPTEN_KEEPALIVE double ringmerge_PillarScreenY(int stage, int pillar) {
    std::optional<engine::Vec3> p = PillarOnScreen(stage, pillar);
    return p ? p->y : std::nan("");
}

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ringmerge_StateJson() {
    static std::string json;
    json = BoardQuery::StateJson();
    return json.c_str();
}

// Valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* ringmerge_UiStateJson() {
    static std::string json;
    json = engine::ui::UiStateJson();
    return json.c_str();
}

// The shell calls this whenever the page's safe area may have moved (resize, rotation).
EMSCRIPTEN_KEEPALIVE void ringmerge_SetSafeArea(double left, double top, double right,
                                                double bottom) {
    engine::ui::SafeArea::SetInsets({static_cast<float>(left), static_cast<float>(top),
                                     static_cast<float>(right), static_cast<float>(bottom)});
}

EMSCRIPTEN_KEEPALIVE double ringmerge_GameTime() { return engine::Time::time(); }

}  // extern "C"

#endif  // __EMSCRIPTEN__
