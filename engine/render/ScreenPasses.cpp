#include "engine/render/ScreenPasses.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

namespace {

struct Pass {
    int order;
    int id;
    std::function<void(const Viewport&)> draw;
    bool removed = false;
};

struct State {
    std::vector<Pass> passes;  // by order, then by when they were added
    std::vector<Pass> added;   // while DrawAll runs; joins `passes` when it returns
    int nextId = 1;
    bool drawing = false;
    bool anyRemoved = false;
};

State& Passes() {
    // Never freed: a component may remove its pass during static destruction at exit.
    static auto* state = new State();
    return *state;
}

void Insert(std::vector<Pass>& passes, Pass&& pass) {
    auto at = std::upper_bound(passes.begin(), passes.end(), pass.order,
                               [](int order, const Pass& p) { return order < p.order; });
    passes.insert(at, std::move(pass));
}

auto FindId(std::vector<Pass>& passes, int id) {
    return std::find_if(passes.begin(), passes.end(),
                        [id](const Pass& p) { return p.id == id && !p.removed; });
}

}  // namespace

int ScreenPasses::Add(int order, std::function<void(const Viewport&)> pass) {
    if (!pass) {
        Log::Error("ScreenPasses::Add: the pass of order " + std::to_string(order) +
                   " is an empty function; nothing is added");
        return -1;
    }
    State& s = Passes();
    Pass p{order, s.nextId++, std::move(pass)};
    const int id = p.id;
    if (s.drawing)
        s.added.push_back(std::move(p));
    else
        Insert(s.passes, std::move(p));
    return id;
}

void ScreenPasses::Remove(int id) {
    if (id == -1) return;
    State& s = Passes();
    if (auto it = FindId(s.added, id); it != s.added.end()) {
        s.added.erase(it);  // never drawn yet, not being walked
        return;
    }
    auto it = FindId(s.passes, id);
    if (it == s.passes.end()) {
        Log::Error("ScreenPasses::Remove: no screen pass has the id " + std::to_string(id));
        return;
    }
    if (s.drawing) {
        // Its function may be the one running: it is let go of after DrawAll.
        it->removed = true;
        s.anyRemoved = true;
    } else {
        s.passes.erase(it);
    }
}

void ScreenPasses::DrawAll(const Viewport& viewport) {
    if (viewport.width <= 0 || viewport.height <= 0) return;
    State& s = Passes();
    if (s.drawing) {
        Log::Error("ScreenPasses::DrawAll: called from inside a screen pass; nothing is drawn");
        return;
    }
    s.drawing = true;
    // Adds go to `added` meanwhile, so this vector neither grows nor moves.
    for (Pass& pass : s.passes)
        if (!pass.removed) pass.draw(viewport);
    s.drawing = false;
    if (s.anyRemoved) {
        s.anyRemoved = false;
        std::erase_if(s.passes, [](const Pass& p) { return p.removed; });
    }
    for (Pass& pass : s.added) Insert(s.passes, std::move(pass));
    s.added.clear();
}

}  // namespace engine
