#pragma once
// What the last rendered frame cost: GL draw calls and what they drew.

namespace engine {

struct RenderStats {
    int drawCalls = 0;
    int instances = 0;
    int culled = 0;
    int shadows = 0;
    int particles = 0;
};

}  // namespace engine
