#include "game/content/LevelSceneCamera.h"

#include <algorithm>
#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Screen.h"
#include "game/content/LevelScene.h"
#include "game/content/Templates.h"
#include "game/gameplay/LevelData.h"
#include "game/ui/HudSpace.h"

namespace {

using engine::Vec3;

}  // namespace

std::vector<BoardFraming::Column> BoardFraming::ColumnsOf(
    const std::vector<const LevelData*>& levels) {
    using namespace LevelSceneLayout;
    std::vector<Column> columns;
    // Merge platforms in their tray, centred on the area's origin, each with a shrunk ring.
    const float ringReach = RingShape::kRadius + RingShape::kTube;
    for (int k = 0; k < kMergePlatforms; ++k)
        columns.push_back({{kMergeDistance * (k - (kMergePlatforms - 1) * 0.5f), 0, kMergeAreaZ},
                           std::max(PlatformShape::kRadius + kTrayMargin, ringReach * 0.75f),
                           kMergePlatformY + RingShape::kTube});
    for (const LevelData* level : levels) {
        if (!level) continue;
        for (const LevelStartInfo& stage : level->LevelStartInfos)
            for (const SpawnInfo& s : stage.SpawnInfos) {
                // Rings up to the highest slot the pillar can hold, its cap above them.
                const int shown = std::clamp(s.PillorLimit, 0, PillarShape::kSegments);
                const int slots = std::max(shown, static_cast<int>(s.ObjectTypes.size()));
                const float rings = slots > 0 ? PillarShape::kSlotStart +
                                                    PillarShape::kSlotStep * (slots - 1) +
                                                    RingShape::kTube
                                              : 0;
                const float cap = PillarShape::kSegmentStart + PillarShape::kSegmentStep * shown;
                for (const Column& c : {Column{s.SpawnPosition, ringReach, rings},
                                        Column{s.SpawnPosition, PillarShape::kCapRadius,
                                               cap + PillarShape::kCapRadius}})
                    if (std::find(columns.begin(), columns.end(), c) == columns.end())
                        columns.push_back(c);
            }
    }
    return columns;
}

float BoardFraming::pitch() const {
    const float aspect = static_cast<float>(engine::Screen::height()) /
                         static_cast<float>(std::max(engine::Screen::width(), 1));
    const float t = std::clamp((aspect - 16.0f / 9) / (21.0f / 9 - 16.0f / 9), 0.0f, 1.0f);
    return pitchAt9x16 + (pitchAt9x21 - pitchAt9x16) * t;
}

void BoardFraming::Fit() {
    engine::Node* n = node();
    if (!n) return;
    const int width = engine::Screen::width(), height = engine::Screen::height();
    fittedWidth = width;
    fittedHeight = height;
    if (width <= 0 || height <= 0) return;
    const engine::Camera* camera = n->GetComponent<engine::Camera>();
    const float fov = camera ? camera->fieldOfView : 60.0f;
    const float tanV = std::tan(fov * 0.5f * engine::kDegToRad);
    const float aspect = static_cast<float>(width) / static_cast<float>(height);

    const float a = pitch() * engine::kDegToRad;
    const Vec3 forward{0, -std::sin(a), std::cos(a)};
    const Vec3 up{0, std::cos(a), std::sin(a)};
    if (columns.empty()) return;
    // Points around the foot and the top of every column, relative to the middle of them all.
    constexpr int kAround = 16;
    outline.clear();
    Vec3 low{1e9f, 1e9f, 1e9f}, high{-1e9f, -1e9f, -1e9f};
    for (const Column& c : columns)
        for (int i = 0; i < kAround; ++i) {
            const float angle = 2 * engine::kPi * static_cast<float>(i) / kAround;
            const Vec3 around{c.radius * std::cos(angle), 0, c.radius * std::sin(angle)};
            for (float y : {0.0f, c.height}) {
                const Vec3 p = c.base + around + Vec3{0, y, 0};
                outline.push_back(p);
                low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
                high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
            }
        }
    // Stages are laid out around x = 0, the merge row too: the camera stays on that line.
    const Vec3 centre{0, (low.y + high.y) * 0.5f, (low.z + high.z) * 0.5f};
    for (Vec3& p : outline) p = p - centre;

    // Camera at centre - forward * d + up * s: d pulls back, s slides the picture vertically.
    // What a point needs for its place in the picture is split by what it depends on: its
    // distance along the view (depth, per d) and its height (per s), so the searches below redo
    // only the part that changes.
    const size_t count = outline.size();
    along.resize(count);
    rise.resize(count);
    depth.resize(count);
    for (size_t i = 0; i < count; ++i) {
        along[i] = Dot(outline[i], forward);
        rise[i] = Dot(outline[i], up);
    }
    struct Across {
        float d, minX, maxX;
    };
    Across across{-1, 0, 0};
    auto prepareDepth = [&](float d) {  // the x range, and each point's depth, at distance d
        if (across.d == d) return;
        across = {d, 1e9f, -1e9f};
        for (size_t i = 0; i < count; ++i) {
            const float z = along[i] + d;
            depth[i] = 1 / (z * tanV);
            const float x = outline[i].x * depth[i] / aspect;
            across.minX = std::min(across.minX, x);
            across.maxX = std::max(across.maxX, x);
        }
    };
    // The y range at shift s (after prepareDepth), and which points bound it.
    struct Span {
        float minY, maxY;
        size_t low, high;
    };
    auto rangeY = [&](float s) {
        Span span{1e9f, -1e9f, 0, 0};
        for (size_t i = 0; i < count; ++i) {
            const float y = (rise[i] - s) * depth[i];
            if (y < span.minY) span = {y, span.maxY, i, span.high};
            if (y > span.maxY) span = {span.minY, y, span.low, i};
        }
        return span;
    };
    // What the HUD leaves free (its own report, else the default strip at the top); the board
    // stays centred across, so the wider of the two side reserves counts on both sides.
    const HudReserve hud = HudSpace::Reported().value_or(HudReserve{hudFraction, 0, 0, 0});
    fittedReserve = hud;
    const float bottom = -1 + 2 * (bottomMargin + hud.bottom), top = 1 - 2 * hud.top;
    const float limitX = 1 - 2 * (sideMargin + std::max(hud.left, hud.right));
    // The shift in [-50, 50] that centres the outline in the band between the bottom margin and
    // the HUD strip; the picture's middle falls as the camera rises. Each point's height in the
    // picture falls on a line as s grows, so the middle of the lowest and the highest is
    // piecewise linear: from a guess, the two lines bounding the picture there give the shift
    // that centres them, which is the answer once the same two points still bound it. A step
    // that leaves the bracket found so far halves it instead.
    const float middle = (bottom + top) * 0.5f;
    float guess = 0;  // the shift of the last distance tried: it changes little between them
    auto centred = [&](float d) {
        prepareDepth(d);
        float lo = -50, hi = 50, s = std::clamp(guess, lo, hi);
        for (int i = 0; i < 64; ++i) {
            const Span span = rangeY(s);
            ((span.minY + span.maxY) * 0.5f > middle ? lo : hi) = s;
            const float wl = depth[span.low], wh = depth[span.high];
            float next = (rise[span.low] * wl + rise[span.high] * wh - 2 * middle) / (wl + wh);
            if (next == s || next == lo || next == hi) {  // centred there, as far as floats go
                s = next;
                break;
            }
            if (!(next > lo && next < hi)) next = (lo + hi) * 0.5f;
            if (hi - lo < 1e-6f) break;
            s = next;
        }
        guess = s;
        return s;
    };
    auto fits = [&](float d) {
        prepareDepth(d);  // the width does not depend on the shift: checked first
        if (across.minX < -limitX || across.maxX > limitX) return false;
        const Span span = rangeY(centred(d));
        return span.maxY - span.minY <= top - bottom;
    };
    float nearest = 0;
    for (const Vec3& q : outline) nearest = std::max(nearest, -Dot(q, forward));
    float lo = nearest + 1.0f, hi = 400;  // well past the near plane
    for (int i = 0; i < 32; ++i) {
        const float d = (lo + hi) * 0.5f;
        (fits(d) ? hi : lo) = d;
    }
    const float distance = hi;
    n->SetPosition(centre - forward * distance + up * centred(distance));
    n->SetRotation(engine::Quat::LookRotation(forward, up));
}

void BoardFraming::OnEnabled() {
    Fit();
}

void BoardFraming::OnLateUpdate() {
    if (engine::Screen::width() != fittedWidth || engine::Screen::height() != fittedHeight ||
        HudSpace::Reported().value_or(HudReserve{hudFraction, 0, 0, 0}) != fittedReserve)
        Fit();
}
