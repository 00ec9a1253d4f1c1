/*
 * Builds the win, fail and loading panels in code, as node trees under one canvas, and hands them
 * to the menu manager. Small helpers make the shared pieces (cards, titles, buttons, the bar), and
 * small components keep them right at run time by fitting, entrance effects and recolouring.
 * Siblings are drawn in the order they are created, so the order of the build calls decides what
 * covers what. Each panel is left inactive, and activating its root is what starts the win and
 * fail entrances.
 */
#include "game/ui/EndOfLevelPanels.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Node.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiAnimator.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/ui/FailPanel.h"
#include "game/ui/LoadingPanel.h"
#include "game/ui/MenuManager.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/ui/WinPanel.h"
#include "game/ui/widgets/ZavoButton.h"
#include "game/visuals/Palette.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::UiAnimProperty;
using UiBuild::Centered;
using UiBuild::Label;
using UiBuild::Sprite;

constexpr Vec2 kCardArea{920, 1300};      // what the end-of-level cards need, canvas units
constexpr Vec2 kLoadingArea{1000, 1500};  // the loading screen's title and bar
constexpr float kBackgroundSide = 2600;   // covers every screen shape up to about 2.6 : 1
constexpr Color kDim = Color::Hex(0x161B48, 0.64f);
constexpr Color kTrack = Color::Hex(0x0B1030, 0.35f);

// The node must carry a RectTransform, as those from CreateUiNode do: callers here use the result
// without a check.
RectTransform* Rect(Node* n) {
    return n->GetComponent<RectTransform>();
}

Node* FullScreen(Node* parent, const std::string& name) {
    Node* n = engine::ui::CreateUiNode(parent, name);
    Rect(n)->Stretch();
    return n;
}

// Scales a node of a fixed size down (never up) so it fits in its parent: the cards keep their
// proportions on short landscape screens.
class FitInParent : public engine::Component {
public:
    // The unscaled design size, set by the builder right after the component is added. Until then
    // Fit does nothing.
    Vec2 size;

    // Fitting on enable gives the right scale as soon as the panel is shown; the late update then
    // follows a parent whose size changes, such as on rotation.
    void OnEnabled() override { Fit(); }
    void OnLateUpdate() override { Fit(); }

private:
    void Fit() {
        const Node* parent = node()->parent();
        const auto* box = parent ? parent->GetComponent<RectTransform>() : nullptr;
        if (!box || size.x <= 0 || size.y <= 0) return;
        const engine::ui::Rect r = box->rect();
        // A parent with no extent yet would give a scale of 0, so the old scale is kept until it
        // has a size.
        if (r.width <= 0 || r.height <= 0) return;
        // The tighter axis wins. A 920 x 1300 card area in a 1920 x 1080 parent gives min(1, 2.09,
        // 0.83), so it is drawn at 0.83; in a 1080 x 1920 parent it stays at 1.
        const float s = std::min({1.0f, r.width / size.x, r.height / size.y});
        // The tolerance avoids writing the transform every frame when nothing has changed.
        if (std::fabs(node()->localScale().x - s) > 1e-4f) node()->SetLocalScale({s, s, 1});
    }
};

// Plays the panel's entrance each time it is shown: the animator's "Show" state at once, the
// confetti bursts a frame later (a burst emits from its last layout).
class ShowEffects : public engine::Component {
public:
    engine::Ref<engine::ui::UiAnimator> animator;
    std::vector<engine::Ref<engine::ui::UiParticleBurst>> bursts;
    // The number asked of each burst, not the total: two bursts at 28 emit up to 56 pieces.
    int perBurst = 24;

    void OnEnabled() override {
        if (auto* a = animator.Get()) a->Play("Show");
        burstPending = true;
    }
    void OnUpdate() override {
        if (!burstPending) return;
        // Cleared before emitting, so one showing gives one round of confetti however long the
        // panel stays open.
        burstPending = false;
        for (auto& ref : bursts)
            if (auto* b = ref.Get()) b->Emit(std::min(perBurst, static_cast<int>(b->capacity())));
    }

private:
    bool burstPending = false;
};

// Keeps the rounded end of the progress bar at the edge of its fill.
class ProgressCap : public engine::Component {
public:
    engine::Ref<Image> bar;
    // Must equal the length of the lane the cap sits in, or the cap drifts away from the edge of
    // the fill.
    float width = 0;  // the bar's length, canvas units

    // Runs late so that a fill changed during this frame's update is followed in the same frame.
    void OnLateUpdate() override {
        const Image* b = bar.Get();
        if (!b) return;
        // The cap is anchored at the lane's left end, so x is the filled length: a fill of 0.5 on
        // a 700 long bar puts it at 350.
        const float x = b->fillAmount() * width;
        auto* rect = Rect(node());
        if (std::fabs(rect->anchoredPosition().x - x) > 0.01f) rect->SetAnchoredPosition({x, 0});
    }
};

// Each background picture comes with its own colours: base, the glow behind the title, and the
// pattern's tint.
struct Backdrop {
    const char* sprite;
    Color base, glow, pattern;
};
constexpr Backdrop kBackdrops[] = {
    {"bg_rings", Color::Hex(0x3A2A8C), Color::Hex(0x7A5CFF, 0.55f), Color::Hex(0xFFFFFF, 0.10f)},
    {"bg_stacks", Color::Hex(0x0E5F7A), Color::Hex(0x36C5C9, 0.50f), Color::Hex(0xFFFFFF, 0.09f)},
    {"bg_ripples", Color::Hex(0x8C2A5E), Color::Hex(0xFF7AA2, 0.50f), Color::Hex(0xFFFFFF, 0.10f)},
};

// Colours the loading screen to match whichever picture the panel chose.
class BackdropColours : public engine::Component {
public:
    // The picture is the image whose sprite the panel picks; base and glow are the layers behind
    // it.
    engine::Ref<Image> picture, base, glow;

    void OnLateUpdate() override {
        const Image* p = picture.Get();
        // Colours are applied only when the sprite differs from the last one matched, so a frame
        // without a change costs one comparison.
        if (!p || p->sprite() == shown) return;
        for (const Backdrop& b : kBackdrops) {
            // A sprite missing from kBackdrops leaves the colours as they are, so a new background
            // picture needs a row in that table.
            if (p->sprite() != b.sprite) continue;
            shown = b.sprite;
            if (Image* i = base.Get()) i->SetColor(b.base);
            if (Image* i = glow.Get()) i->SetColor(b.glow);
            picture.Get()->SetColor(b.pattern);
            return;
        }
    }

private:
    // Points at a literal in kBackdrops rather than at the image's own sprite name, so it stays
    // valid when the image changes.
    std::string_view shown;
};

// t is the share of black: 0 returns c unchanged, 1 gives black.
Color Darker(Color c, float t) {
    return Lerp(c, Color::Black(), t);
}

// A chunky button with a darker base under it, an icon and a caption, centred at `offset`.
Node* BigButton(Node* parent, const std::string& name, const std::string& caption, const char* icon,
                Color color, Vec2 offset, Vec2 size) {
    // The base is a sibling made before the face, so it is drawn behind it and shows as a lip 14
    // units lower. Being a sibling, it does not follow if the returned node is moved or hidden.
    Node* base = Centered(parent, name + "Base", {offset.x, offset.y - 14}, size);
    Image* under = Sprite(base, "button", Darker(color, 0.28f));
    under->SetType(ImageType::Sliced);
    // Only the face should answer a tap, so the base, and the icon below, are left out of hit
    // testing.
    under->SetRaycastTarget(false);
    Node* n = Centered(parent, name, offset, size);
    Sprite(n, "button", color)->SetType(ImageType::Sliced);
    n->AddComponent<engine::ui::Button>();
    n->AddComponent<ZavoButton>();
    // The icon sits a fixed distance from the left edge. On a 600 wide button it is centred at
    // -204 and ends at -162, while the 380 wide label centred at 40 begins at -150, so the two
    // never touch.
    Node* glyph = Centered(n, name + "Icon", {-size.x * 0.5f + 96, 4}, {84, 84});
    Sprite(glyph, icon, UiTheme::kWhite)->SetRaycastTarget(false);
    Node* label = Centered(n, name + "Label", {40, 6}, {size.x - 220, size.y});
    Text* text = Label(label, caption, 80, UiTheme::kWhite);
    // Best fit lets a longer caption shrink from 80 down to 48 instead of running into the icon.
    text->SetBestFit(true);
    text->SetBestFitRange(48, 80);
    text->SetOutline(Darker(color, 0.38f), 5);
    // The face is returned, not the base, because it holds the Button that callers attach their
    // listener to.
    return n;
}

// A white card with a soft shadow, centred at `offset`.
Node* Card(Node* parent, const std::string& name, Vec2 offset, Vec2 size) {
    // The shadow is a sibling created first, so it lies under the card; content added to the
    // returned card moves with the card alone.
    Node* shadow = Centered(parent, name + "Shadow", {offset.x, offset.y - 18}, size);
    Image* soft = Sprite(shadow, "panel", UiTheme::kShadow);
    soft->SetType(ImageType::Sliced);
    soft->SetSoftness(0.5f);
    soft->SetRaycastTarget(false);
    Node* card = Centered(parent, name, offset, size);
    Sprite(card, "panel", UiTheme::kPanel)->SetType(ImageType::Sliced);
    return card;
}

Text* Title(Node* parent, const std::string& name, const std::string& words, Vec2 offset,
            Color outline) {
    Node* n = Centered(parent, name, offset, {880, 150});
    Text* t = Label(n, words, 110, UiTheme::kWhite);
    t->SetBestFit(true);
    t->SetBestFitRange(64, 110);
    t->SetOutline(outline, 8);
    t->SetShadow(UiTheme::kShadow, {0, -10}, 0.3f);
    return t;
}

// The level caption in a tinted chip.
Text* LevelChip(Node* parent, const std::string& name, Vec2 offset, Color tint) {
    Node* chip = Centered(parent, name + "Chip", offset, {420, 96});
    Image* back = Sprite(chip, "button", tint);
    back->SetType(ImageType::Sliced);
    back->SetRaycastTarget(false);
    Node* n = Centered(chip, name, {0, 3}, {380, 90});
    // The text is only a starting value: the builders pass the returned Text to the panel through
    // SetLevelText.
    Text* t = Label(n, "Level 1", 56, UiTheme::kInk);
    t->SetBestFit(true);
    t->SetBestFitRange(34, 56);
    return t;
}

Text* Message(Node* parent, const std::string& name, const std::string& words, Vec2 offset) {
    Node* n = Centered(parent, name, offset, {700, 130});
    Text* t = Label(n, words, UiTheme::kBodySize, UiTheme::kInkSoft);
    t->SetWrap(true);
    t->SetLineSpacing(1.1f);
    return t;
}

// A full-screen panel: the dim backdrop that takes every touch over the board, and a safe frame
// holding a pop-in holder of `area` that shrinks to fit.
struct PanelFrame {
    Node* root;
    Node* holder;  // the content, scaled by the entrance
    engine::ui::UiAnimator* animator;
};

// Builds the nesting root, safe frame, content, holder. Callers put their content in the holder
// and add a "Show" state to the animator, which ShowEffects plays by that name.
PanelFrame Frame(Node* canvasNode, const std::string& name, Vec2 area, Color dim) {
    Node* root = FullScreen(canvasNode, name);
    root->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    // The dim hangs on the root, outside the safe frame, so it also covers the screen's notches
    // and rounded corners.
    if (dim.a > 0) Sprite(FullScreen(root, name + "Dim"), "solid", dim);
    Node* safe = FullScreen(root, name + "SafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    Node* fit = Centered(safe, name + "Content", {0, 0}, area);
    fit->AddComponent<FitInParent>()->size = area;
    // The fit node and the holder are separate because both get scaled: FitInParent writes the
    // one, the entrance animation the other. On a single node each would overwrite the other's
    // scale.
    Node* holder = Centered(fit, name + "Holder", {0, 0}, area);
    auto* animator = root->AddComponent<engine::ui::UiAnimator>();
    return {root, holder, animator};
}

// Adds three stars and their pop-in tracks to the caller's "Show" state, so they run on the same
// clock as the panel's own entrance.
void Stars(Node* holder, engine::ui::UiAnimStateBuilder& show) {
    struct Spot {
        Vec2 offset;
        float size, tilt, delay;
    };
    const Spot spots[3] = {
        {{-230, 330}, 190, 14, 0.18f}, {{0, 380}, 250, 0, 0.3f}, {{230, 330}, 190, -14, 0.42f}};
    for (int i = 0; i < 3; ++i) {
        const Spot& s = spots[i];
        const std::string name = "WinStar" + std::to_string(i);
        Node* star = Centered(holder, name, s.offset, {s.size, s.size});
        // The tilt is on the parent node, so rim, face and glint turn together.
        star->SetLocalEulerAngles({0, 0, s.tilt});
        Node* rim = Centered(star, name + "Rim", {0, -8}, {s.size, s.size});
        Image* back = Sprite(rim, "star", UiTheme::kGoldDeep);
        back->SetEdge(0.38f);
        back->SetRaycastTarget(false);
        Node* face = Centered(star, name + "Face", {0, 0}, {s.size, s.size});
        Sprite(face, "star", UiTheme::kGold)->SetRaycastTarget(false);
        // Placed in proportion to the star: at size 250 the glint is 55 wide and sits at (-40,
        // 30), up and to the left.
        Node* glint = Centered(star, name + "Glint", {-s.size * 0.16f, s.size * 0.12f},
                               {s.size * 0.22f, s.size * 0.22f});
        Sprite(glint, "sparkle", Color{1, 1, 1, 0.9f})->SetRaycastTarget(false);
        // The second zero key holds the star hidden until its delay; without it the star would
        // grow from time 0. The last star starts at 0.42 and is full size at 0.77.
        show.Track(star, UiAnimProperty::Scale)
            .Key(0, 0.0f)
            .Key(s.delay, 0.0f)
            .Key(s.delay + 0.35f, 1.0f, engine::Ease::OutBack, 2.4f);
    }
}

engine::ui::UiParticleBurst* Confetti(Node* parent, const std::string& name, Vec2 offset) {
    Node* n = Centered(parent, name, offset, {10, 10});
    auto* burst = n->AddComponent<engine::ui::UiParticleBurst>(40);
    engine::ui::UiParticleSettings pieces;
    pieces.sprites = {"confetti", "star", "sparkle", "circle"};
    pieces.colorA = UiTheme::kGold;
    pieces.colorB = UiTheme::kBlush;
    pieces.size = {26, 46};
    pieces.rotationSpeed = {-420, 420};
    pieces.duration = {1.1f, 1.7f};
    pieces.delay = {0.25f, 0.5f};
    pieces.spreadX = {-560, 560};
    pieces.drop = {-1100, -500};
    burst->SetSettings(pieces);
    burst->ClearTarget();
    return burst;
}

Zavo::Managers::Menu::WinPanel* BuildWinPanel(Node* canvasNode) {
    PanelFrame f = Frame(canvasNode, "WinPanel", kCardArea, kDim);
    auto* panel = f.root->AddComponent<Zavo::Managers::Menu::WinPanel>();
    panel->appearTime = 0.3f;
    panel->disappearTime = 0.25f;
    // This builder is kept and passed on to Stars below, so the holder and the stars share one
    // state.
    auto show = f.animator->AddState("Show");
    show.Track(f.holder, UiAnimProperty::Scale)
        .Key(0, 0.82f)
        .Key(0.4f, 1.0f, engine::Ease::OutBack, 1.8f);

    // Warm light behind the stars.
    Node* glow = Centered(f.holder, "WinGlow", {0, 330}, {900, 900});
    Image* light = Sprite(glow, "circle", Color::Hex(0xFFE27A, 0.4f));
    light->SetSoftness(0.45f);
    light->SetRaycastTarget(false);
    // Confetti first, so it flies out from behind the card and the title.
    auto* effects = f.root->AddComponent<ShowEffects>();
    effects->animator = f.animator;
    effects->bursts.push_back(Confetti(f.holder, "WinConfettiLeft", {-360, 320}));
    effects->bursts.push_back(Confetti(f.holder, "WinConfettiRight", {360, 320}));
    effects->perBurst = 28;

    // The card comes before the title and stars. Its top edge is at 270, while the side stars
    // reach down to 235, so they must be drawn over it.
    Node* card = Card(f.holder, "WinCard", {0, -110}, {820, 760});
    Title(f.holder, "WinTitle", "Brilliant!", {0, 560}, UiTheme::kGoDeep);
    Stars(f.holder, show);
    panel->SetLevelText(LevelChip(card, "WinLevelText", {0, 170}, UiTheme::kPanelTint));
    Message(card, "WinMessage", "Every ring found its match.", {0, 40});
    Node* next =
        BigButton(card, "NextButton", "Next", "arrow", UiTheme::kGo, {0, -210}, {600, 180});
    // The listener holds a Ref rather than the raw pointer, so a click after the panel is
    // destroyed does nothing.
    engine::Ref<Zavo::Managers::Menu::WinPanel> target(panel);
    next->GetComponent<engine::ui::Button>()->AddListener([target] {
        if (auto* p = target.Get()) p->HandleNextLevel();
    });
    // Deactivated last, when everything is wired, so the next activation enables the effects with
    // their animator and bursts in place.
    f.root->SetActive(false);
    return panel;
}

// The tray of the merge area, full: five rings of different colours on a pill, crossed out.
void FullTray(Node* card) {
    Node* tray = Centered(card, "FailTray", {0, 190}, {640, 150});
    Image* back = Sprite(tray, "button", UiTheme::kPanelTint);
    back->SetType(ImageType::Sliced);
    back->SetRaycastTarget(false);
    const Palette::Piece pieces[5] = {Palette::kRed, Palette::kBlue, Palette::kYellow,
                                      Palette::kGreen, Palette::kPurple};
    for (int i = 0; i < 5; ++i) {
        // Seen from above: a ring is a disc with the tray showing through its hole.
        Node* slot =
            Centered(tray, "FailTrayRing" + std::to_string(i), {(i - 2) * 118.0f, 0}, {100, 100});
        Sprite(slot, "circle", Palette::kPieces[pieces[i]])->SetRaycastTarget(false);
        Node* hole = Centered(slot, "", {0, 0}, {40, 40});
        // The hole is a painted disc, not a gap, so its colour must stay the same as the tray's.
        Sprite(hole, "circle", UiTheme::kPanelTint)->SetRaycastTarget(false);
    }
    // BuildFailPanel looks this node up by name to animate it; renaming it here alone would
    // silently drop the pop.
    Node* badge = Centered(card, "FailBadge", {300, 270}, {110, 110});
    Sprite(badge, "circle", UiTheme::kBlush)->SetRaycastTarget(false);
    Node* cross = Centered(badge, "FailBadgeIcon", {0, 0}, {56, 56});
    Sprite(cross, "close", UiTheme::kWhite)->SetRaycastTarget(false);
}

Zavo::Managers::Menu::FailPanel* BuildFailPanel(Node* canvasNode) {
    PanelFrame f = Frame(canvasNode, "FailPanel", kCardArea, kDim);
    auto* panel = f.root->AddComponent<Zavo::Managers::Menu::FailPanel>();
    panel->appearTime = 0.3f;
    panel->disappearTime = 0.25f;
    auto show = f.animator->AddState("Show");
    show.Track(f.holder, UiAnimProperty::Scale)
        .Key(0, 0.86f)
        .Key(0.35f, 1.0f, engine::Ease::OutBack, 1.6f);

    Title(f.holder, "FailTitle", "No room left!", {0, 450}, Darker(UiTheme::kBlush, 0.35f));
    Node* card = Card(f.holder, "FailCard", {0, -90}, {820, 800});
    FullTray(card);
    Node* badge = card->Find("FailBadge");
    // The badge stays hidden until 0.2, then pops to full size at 0.5, after the card's own
    // entrance ends at 0.35.
    if (badge)
        show.Track(badge, UiAnimProperty::Scale)
            .Key(0, 0.0f)
            .Key(0.2f, 0.0f)
            .Key(0.5f, 1.0f, engine::Ease::OutBack, 2.6f);
    panel->SetLevelText(LevelChip(card, "FailLevelText", {0, 55}, Color::Hex(0xFFE1E8)));
    Message(card, "FailMessage", "The tray filled up before three could meet.", {0, -65});
    Node* restart = BigButton(card, "RestartButton", "Try again", "restart", UiTheme::kGo,
                              {0, -250}, {620, 180});
    engine::Ref<Zavo::Managers::Menu::FailPanel> target(panel);
    restart->GetComponent<engine::ui::Button>()->AddListener([target] {
        if (auto* p = target.Get()) p->HandleRestartButton();
    });

    f.root->AddComponent<ShowEffects>()->animator = f.animator;
    f.root->SetActive(false);
    return panel;
}

// Three linked rings over the title, in the game's ring colours.
void Emblem(Node* holder) {
    Node* emblem = Centered(holder, "LoadingEmblem", {0, 330}, {520, 220});
    const Palette::Piece pieces[3] = {Palette::kRed, Palette::kYellow, Palette::kBlue};
    for (int i = 0; i < 3; ++i) {
        // Centres are 150 apart and rings 210 wide, so neighbours overlap by 60; the middle one is
        // raised by 18.
        const Vec2 at{(i - 1) * 150.0f, i == 1 ? 18.0f : 0.0f};
        // Each shadow is made just before its ring, so it falls on the ring to the left as well as
        // on the background.
        Node* shadow = Centered(emblem, "", {at.x, at.y - 12}, {210, 210});
        Image* soft = Sprite(shadow, "ring", Color::Hex(0x000000, 0.22f));
        soft->SetSoftness(0.25f);
        soft->SetRaycastTarget(false);
        Node* ring = Centered(emblem, "LoadingRing" + std::to_string(i), at, {210, 210});
        Sprite(ring, "ring", Palette::kPieces[pieces[i]])->SetRaycastTarget(false);
    }
}

// The bar: a rounded track, a flat fill between two round ends; the right end follows the fill.
Image* ProgressBar(Node* holder) {
    constexpr float kLength = 700, kThickness = 44;
    // The round ends are centred on the lane's ends and stick out 22 each side. A track of 768 x
    // 68 around the 700 x 44 lane therefore leaves an even margin of 12 all round.
    Node* track =
        Centered(holder, "LoadingTrack", {0, -330}, {kLength + kThickness + 24, kThickness + 24});
    Image* back = Sprite(track, "button", kTrack);
    back->SetType(ImageType::Sliced);
    back->SetRaycastTarget(false);
    Node* lane = Centered(track, "LoadingLane", {0, 0}, {kLength, kThickness});
    Node* barNode = engine::ui::CreateUiNode(lane, "LoadingProgress");
    Rect(barNode)->Stretch();
    Image* bar = Sprite(barNode, "solid", UiTheme::kGold);
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(engine::ui::FillMethod::Horizontal);
    bar->SetFillAmount(0);
    bar->SetRaycastTarget(false);
    Node* start = engine::ui::CreateUiNode(lane, "LoadingProgressStart");
    // Anchored to the middle of the lane's left edge, as is the right end below. At a fill of 0
    // the two discs coincide and the bar shows as a single dot.
    Rect(start)->Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kThickness, kThickness});
    Sprite(start, "circle", UiTheme::kGold)->SetRaycastTarget(false);
    Node* end = engine::ui::CreateUiNode(lane, "LoadingProgressEnd");
    Rect(end)->Place({0, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kThickness, kThickness});
    Sprite(end, "circle", UiTheme::kGold)->SetRaycastTarget(false);
    auto* cap = end->AddComponent<ProgressCap>();
    cap->bar = bar;
    cap->width = kLength;
    return bar;
}

Zavo::Managers::Menu::LoadingPanel* BuildLoadingPanel(Node* canvasNode) {
    Node* root = FullScreen(canvasNode, "LoadingPanel");
    // Hidden at launch: the first scene takes touches (and scripts taps) from its first frame.
    root->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    auto* panel = root->AddComponent<Zavo::Managers::Menu::LoadingPanel>();
    panel->appearTime = 0.2f;
    panel->disappearTime = 0.35f;
    // The first backdrop dresses the screen until the panel picks a sprite; BackdropColours then
    // swaps the matching colours in.
    const Backdrop& first = kBackdrops[0];
    // Base, glow and pattern are stacked in this order, back to front, and lie outside the safe
    // frame so that they fill the whole screen.
    Image* base = Sprite(FullScreen(root, "LoadingBase"), "solid", first.base);
    Node* glowNode = Centered(root, "LoadingGlow", {0, 120}, {1900, 1900});
    Image* glow = Sprite(glowNode, "circle", first.glow);
    glow->SetSoftness(1.0f);
    glow->SetRaycastTarget(false);
    Node* picture = Centered(root, "LoadingBackground", {0, 0}, {kBackgroundSide, kBackgroundSide});
    Image* pattern = Sprite(picture, first.sprite, first.pattern);
    pattern->SetRaycastTarget(false);
    panel->BgImage = pattern;
    // The choices come from the same table that BackdropColours searches, so each sprite offered
    // here has its colours.
    for (const Backdrop& b : kBackdrops) panel->BgSprites.emplace_back(b.sprite);
    auto* colours = root->AddComponent<BackdropColours>();
    colours->picture = pattern;
    colours->base = base;
    colours->glow = glow;

    Node* safe = FullScreen(root, "LoadingSafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    Node* fit = Centered(safe, "LoadingContent", {0, 0}, kLoadingArea);
    // The content is fitted directly, with no inner holder, because this panel has no scale
    // entrance that would compete for the node.
    fit->AddComponent<FitInParent>()->size = kLoadingArea;
    Emblem(fit);
    Title(fit, "LoadingTitle", "Ringmerge", {0, 110}, Color::Hex(0x1B1440));
    Node* tipNode = Centered(fit, "LoadingTip", {0, -30}, {860, 80});
    Text* tip = Label(tipNode, "Three of a colour side by side merge", 42, Color{1, 1, 1, 0.85f});
    tip->SetBestFit(true);
    tip->SetBestFitRange(28, 42);
    // The panel gets only the fill image; setting its fill amount is enough, as ProgressCap moves
    // the round end.
    panel->ProgressImage = ProgressBar(fit);
    Node* words = Centered(fit, "LoadingText", {0, -420}, {600, 80});
    Label(words, "Loading\u2026", UiTheme::kBodySize, UiTheme::kWhite);
    root->SetActive(false);
    return panel;
}

}  // namespace

EndOfLevelPanels BuildEndOfLevelPanels(Node* canvasNode, MenuManager* menus) {
    EndOfLevelPanels panels;
    panels.fail = BuildFailPanel(canvasNode);
    panels.win = BuildWinPanel(canvasNode);
    // Built last, so the loading screen is drawn over the win and fail panels.
    panels.loading = BuildLoadingPanel(canvasNode);
    // Without a menu manager the panels are still built and returned, and the caller has to
    // register them itself.
    if (menus) menus->SetEndOfLevelPanels(panels.fail, panels.win, panels.loading);
    return panels;
}
