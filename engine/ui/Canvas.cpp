/*
 * Lays out the nodes below a canvas and turns their graphics into one mesh and a matching draw
 * list. Rebuild works out the scale and sends Walk down the tree, which lays out each node before
 * its children, gathers the shown graphics in pending_ and hashes their state into signature_. The
 * mesh is refilled only when that hash differs from the previous one or the screen or scale
 * changed. Enabled canvases share one sorted registry, entered and left through OnEnabled and
 * OnDisabled.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Node.h"
#include "engine/ui/Atlas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

namespace {

std::vector<Canvas*>& Registry() {
    // Never destroyed: canvases torn down at exit still unregister.
    static auto* canvases = new std::vector<Canvas*>;
    return *canvases;
}

void Insert(Canvas* canvas) {
    auto& all = Registry();
    // upper_bound lands behind equal orders: inserting a 10 into 0, 10, 20 gives index 2. The
    // search needs a list that is already sorted.
    auto at = std::upper_bound(all.begin(), all.end(), canvas->sortOrder(),
                               [](int order, const Canvas* c) { return order < c->sortOrder(); });
    all.insert(at, canvas);
}

void Erase(Canvas* canvas) { std::erase(Registry(), canvas); }

bool Registered(const Canvas* canvas) {
    const auto& all = Registry();
    return std::find(all.begin(), all.end(), canvas) != all.end();
}

uint64_t Mix(uint64_t h, uint64_t v) {
    h ^= v + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
    return h;
}

uint32_t Bits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    return u;
}

}  // namespace

float CanvasScaleFactor(float screenWidth, float screenHeight, float referenceWidth,
                        float referenceHeight, float matchWidthOrHeight) {
    // Sizes of zero or less give 1, since the logarithms need positive ratios and Rebuild divides
    // by the result. For 2160 x 1920 on 1080 x 1920 with match 0.5 the logs are 1 and 0, so the
    // scale is 2^0.5, about 1.41.
    if (screenWidth <= 0 || screenHeight <= 0 || referenceWidth <= 0 || referenceHeight <= 0)
        return 1;
    const float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    const float logWidth = std::log2(screenWidth / referenceWidth);
    const float logHeight = std::log2(screenHeight / referenceHeight);
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

Canvas::Canvas() {
    mesh_.Reserve(512);
    drawList_.reserve(128);
    pending_.reserve(128);
}

Canvas::~Canvas() { Erase(this); }

void Canvas::SetSortOrder(int order) {
    if (order == sortOrder_) return;
    sortOrder_ = order;
    if (Registered(this)) {
        // Removed before the new insertion, because a list still holding this canvas at its old
        // place may no longer be sorted for the search.
        Erase(this);
        Insert(this);
    }
}

void Canvas::SetReferenceResolution(Vec2 size) {
    referenceResolution_ = size;
    screenWidth_ = 0;  // forces a full layout
}

void Canvas::SetMatchWidthOrHeight(float match) {
    match_ = std::clamp(match, 0.0f, 1.0f);
    screenWidth_ = 0;
}

void Canvas::SetAtlas(std::shared_ptr<const Atlas> atlas) {
    atlas_ = std::move(atlas);
    // The atlas is not part of the signature, so an unchanged tree would pass for up to date; the
    // complement can never equal the value it was made from.
    lastSignature_ = ~signature_;  // refill with the new texels
}

const std::vector<Canvas*>& Canvas::All() { return Registry(); }

void Canvas::OnEnabled() {
    if (!Registered(this)) Insert(this);
}

void Canvas::OnDisabled() { Erase(this); }

void Canvas::Rebuild(int screenWidth, int screenHeight) {
    if (!atlas_) atlas_ = Atlas::Default();
    if (!atlas_) return;
    const float scale = CanvasScaleFactor(static_cast<float>(screenWidth),
                                          static_cast<float>(screenHeight),
                                          referenceResolution_.x, referenceResolution_.y, match_);
    const bool resized = scale != scaleFactor_ || screenWidth != screenWidth_ ||
                         screenHeight != screenHeight_;
    scaleFactor_ = scale;
    screenWidth_ = screenWidth;
    screenHeight_ = screenHeight;

    const Rect root{0, 0, screenWidth / scale, screenHeight / scale};
    const Affine2 rootToScreen{scale, 0, 0, scale, 0, 0};
    signature_ = Mix(0, Bits(scale));
    pending_.clear();
    Node* self = node();
    const size_t children = self->childCount();
    // Starts at the children because Walk returns at once for a node with a Canvas, this one
    // included.
    for (size_t i = 0; i < children; ++i)
        Walk(self->child(i), root, rootToScreen, resized, 1, true, true);

    if (signature_ == lastSignature_ && !resized) return;
    lastSignature_ = signature_;
    mesh_.Clear();
    drawList_.clear();
    for (const Pending& p : pending_) {
        const Graphic* g = p.graphic;
        const RectTransform* rt = g->rectTransform();
        const Affine2& toScreen = rt->localToScreen();
        // Square root of the area scale: 2 by 8 gives 4, and rotation or mirroring does not alter
        // it.
        const float pixelsPerUnit = std::sqrt(std::fabs(toScreen.a * toScreen.d - toScreen.b * toScreen.c));
        // A fully transparent graphic adds no vertices but stays in the draw list.
        if (g->DrawColor(p.alpha).a > 0)
            g->Populate(mesh_, {*atlas_, toScreen, rt->rect(), p.alpha, pixelsPerUnit});
        drawList_.push_back({const_cast<Graphic*>(g), p.blocks, p.interactable});
    }
    ++meshVersion_;
}

void Canvas::Walk(Node* n, const Rect& parentRect, const Affine2& parentToScreen,
                  bool parentChanged, float alpha, bool interactable, bool blocks) {
    if (!n->activeSelf()) return;
    if (n->GetComponent<Canvas>()) return;  // its own root
    RectTransform* rt = n->GetComponent<RectTransform>();
    if (!rt) return;
    const bool changed = rt->Layout(parentRect, parentToScreen, parentChanged);
    if (const auto* group = n->GetComponent<CanvasGroup>(); group && group->enabled()) {
        // Alpha and gates are passed by value, so they reach this subtree but not later siblings.
        // Under an inherited 0.5, a group at 0.8 yields 0.4, or 0.8 if it ignores its parents.
        if (group->ignoreParentGroups()) {
            alpha = 1;
            interactable = blocks = true;
        }
        alpha *= group->alpha();
        interactable = interactable && group->interactable();
        blocks = blocks && group->blocksRaycasts();
    }
    if (const Graphic* g = n->GetComponent<Graphic>(); g && g->enabled()) {
        pending_.push_back({g, alpha, blocks, interactable});
        signature_ = Mix(signature_, reinterpret_cast<uintptr_t>(g));
        signature_ = Mix(signature_, g->version());
        signature_ = Mix(signature_, rt->layoutVersion());
        // The gates are hashed because the draw list stores them: switching one refills it even if
        // no pixel changes.
        signature_ = Mix(signature_, Bits(alpha) ^ (interactable ? 1u : 0u) ^ (blocks ? 2u : 0u));
    }
    const size_t children = n->childCount();
    for (size_t i = 0; i < children; ++i)
        Walk(n->child(i), rt->rect(), rt->localToScreen(), changed, alpha, interactable, blocks);
}

Node* CreateUiNode(Node* parent, std::string name) {
    Node* n = parent->CreateChild(std::move(name));
    n->AddComponent<RectTransform>();
    return n;
}

}  // namespace engine::ui
