/*
 * Builds a demo screen that shows UI pieces together: buttons, toggles, a slider, fills, sliced
 * panels, text styles and icons. BuildUiGallery is the scene's builder, registered under
 * kUiGallerySceneName; it makes a camera with a gradient background and a canvas, then
 * BuildGallery fills two halves of 1080 by 960 using fixed coordinates. GalleryArrangement places
 * and scales those halves in its late update, so the section builders need not deal with the
 * screen's size. Clicking Play sends coins to the counter, which goes up as each one arrives.
 */
#include "game/ui/UiGallery.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Background.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/visuals/Palette.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlignment;

constexpr Vec2 kContentSize{1080, 1920};

// Each half is laid out in these units from its own top left corner. kContentSize is two of them
// stacked, so the two constants must change together.
constexpr Vec2 kHalfSize{1080, 960};

// Keeps the content whole inside its parent's rectangle at any aspect ratio: the two halves
// stack on tall screens and stand side by side on wide ones, scaled to fit.
class GalleryArrangement : public engine::Component {
public:
    Node* top = nullptr;
    Node* bottom = nullptr;

    // Reads the parent's rectangle anew on each update, so a rotated or resized screen is picked
    // up without an event. The node must have a parent, as that is followed before the checks.
    void OnLateUpdate() override {
        const auto* parent = node()->parent()->GetComponent<RectTransform>();
        if (!parent || !top || !bottom) return;
        const engine::ui::Rect r = parent->rect();
        // Side by side gives the larger scale once width passes 1.125 times height (width / 2160
        // against height / 1920), and the switch comes a little beyond that. A 1920 by 1080 parent
        // is wide, as 1920 > 1296; a 1080 by 1920 one is not.
        const bool wide = r.width > r.height * 1.2f;
        const Vec2 size = wide ? Vec2{kHalfSize.x * 2, kHalfSize.y} : kContentSize;
        node()->GetComponent<RectTransform>()->SetSizeDelta(size);
        // The top half stays put. The bottom one goes to its right, or 960 below it, negative
        // because y points up from the top left anchor.
        bottom->GetComponent<RectTransform>()->SetAnchoredPosition(
            wide ? Vec2{kHalfSize.x, 0} : Vec2{0, -kHalfSize.y});
        // The smaller ratio wins so that neither direction overflows: for a 1920 by 1080 parent
        // and the wide size, min(0.889, 1.125) = 0.889.
        const float s = std::min(r.width / size.x, r.height / size.y);
        // An empty parent rectangle gives 0 and is skipped, keeping the last scale; an unchanged
        // scale is not written again.
        if (s > 0 && node()->localScale().x != s) node()->SetLocalScale({s, s, 1});
    }
};

using UiBuild::At;
using UiBuild::Centered;
using UiBuild::Label;
using UiBuild::Panel;
using UiBuild::Sprite;

Node* Caption(Node* parent, const std::string& text, Vec2 topLeft, float width) {
    Node* n = At(parent, "", topLeft, {width, 50});
    Label(n, text, UiTheme::kSmallSize, UiTheme::kInkSoft, TextAlignment::MiddleLeft);
    return n;
}

// Two siblings make the button: a darker base 12 units lower and the face that carries the Button
// component. The result belongs to the face, so moving or hiding its node leaves the base where it
// is.
engine::ui::Button* MakeButton(Node* parent, const std::string& name, const std::string& text,
                               const char* icon, Color color, Vec2 topLeft, Vec2 size) {
    Node* shadow = At(parent, name + "Base", {topLeft.x, topLeft.y + 12}, size);
    Image* base = Sprite(shadow, "button", Lerp(color, Color::Black(), 0.25f));
    base->SetType(ImageType::Sliced);
    base->SetRaycastTarget(false);
    Node* n = At(parent, name, topLeft, size);
    Sprite(n, "button", color)->SetType(ImageType::Sliced);
    auto* button = n->AddComponent<engine::ui::Button>();
    // For a 420 wide button the icon's centre is at -210 + 70 = -140, and the caption's 280 wide
    // box, centred at 30, starts about where the icon ends.
    Node* glyph = Centered(n, name + "Icon", {-size.x * 0.5f + 70, 0}, {64, 64});
    Sprite(glyph, icon, UiTheme::kWhite)->SetRaycastTarget(false);
    Node* caption = Centered(n, name + "Label", {30, 4}, {size.x - 140, size.y});
    Text* label = Label(caption, text, 56, UiTheme::kWhite);
    label->SetOutline(Lerp(color, Color::Black(), 0.35f), 3);
    return button;
}

// The whole 420 by 120 tile is the press area: the icon, box and check mark give up raycasts so
// that the tile's own image receives them.
engine::ui::Toggle* MakeToggle(Node* parent, const std::string& name, const std::string& text,
                               const char* icon, bool on, Vec2 topLeft) {
    Node* n = At(parent, name, topLeft, {420, 120});
    Sprite(n, "panel", UiTheme::kPanelTint)->SetType(ImageType::Sliced);
    auto* toggle = n->AddComponent<engine::ui::Toggle>();
    Node* glyph = At(n, name + "Icon", {24, 28}, {64, 64});
    Sprite(glyph, icon, UiTheme::kSky)->SetRaycastTarget(false);
    Node* caption = At(n, name + "Label", {104, 0}, {180, 120});
    Label(caption, text, UiTheme::kBodySize, UiTheme::kInk, TextAlignment::MiddleLeft);
    Node* box = At(n, name + "Box", {300, 20}, {96, 80});
    Image* track = Sprite(box, "button", UiTheme::kMuted);
    track->SetType(ImageType::Sliced);
    track->SetRaycastTarget(false);
    Node* check = Centered(box, name + "Check", {0, 0}, {56, 56});
    Image* mark = Sprite(check, "check", UiTheme::kGo);
    mark->SetRaycastTarget(false);
    toggle->SetCheckGraphic(mark);
    // Set after the check graphic, so the mark can follow the starting state, and without
    // notifying, since this is setup and not a change by the player.
    toggle->SetIsOnWithoutNotify(on);
    return toggle;
}

void BuildSlider(Node* content) {
    Node* n = At(content, "GallerySlider", {60, 635}, {700, 56});
    Image* track = Sprite(n, "button", UiTheme::kMuted);
    track->SetType(ImageType::Sliced);
    track->SetBorderScale(0.5f);
    Node* fillNode = engine::ui::CreateUiNode(n, "GallerySliderFill");
    Image* fill = Sprite(fillNode, "button", UiTheme::kGold);
    fill->SetType(ImageType::Sliced);
    fill->SetBorderScale(0.5f);
    fill->SetRaycastTarget(false);
    Node* handle = engine::ui::CreateUiNode(n, "GallerySliderHandle");
    handle->GetComponent<RectTransform>()->SetSizeDelta({84, 24});
    Image* knob = Sprite(handle, "circle", UiTheme::kWhite);
    knob->SetPreserveAspect(true);
    knob->SetRaycastTarget(false);
    auto* slider = n->AddComponent<engine::ui::Slider>();
    slider->SetFillRect(fillNode->GetComponent<RectTransform>());
    slider->SetHandleRect(handle->GetComponent<RectTransform>());
    Node* readout = At(content, "GallerySliderValue", {800, 623}, {220, 80});
    Text* value = Label(readout, "30%", UiTheme::kBodySize, UiTheme::kInk, TextAlignment::MiddleLeft);
    // Adding 0.5 before the cast rounds to the nearest whole percent: 0.296 becomes 30.1 and shows
    // 30%.
    slider->AddListener([value](float v) { value->SetText(std::to_string(static_cast<int>(v * 100 + 0.5f)) + "%"); });
    // No listener runs for this call, which is why the readout is created with 30% already in it;
    // a new starting value has to be changed in both places.
    slider->SetValueWithoutNotify(0.3f);
}

void BuildFills(Node* content) {
    Caption(content, "Filled: horizontal, vertical, radial at 25, 50 and 75 %", {60, 720}, 960);
    const float amounts[3] = {0.25f, 0.5f, 0.75f};
    for (int i = 0; i < 3; ++i) {
        // The percentage serves as name suffix and dial label: 0.25 gives 25, so the bar is
        // GalleryFillH25 and the dial shows 25%.
        const std::string n = std::to_string(static_cast<int>(amounts[i] * 100));
        // Horizontal bars over a track.
        Node* track = At(content, "", {60, 790.0f + i * 60}, {300, 36});
        Image* back = Sprite(track, "button", UiTheme::kMuted);
        back->SetType(ImageType::Sliced);
        back->SetBorderScale(0.3f);
        Node* bar = At(content, "GalleryFillH" + n, {60, 790.0f + i * 60}, {300, 36});
        Image* h = Sprite(bar, "solid", UiTheme::kGo);
        h->SetType(ImageType::Filled);
        h->SetFillMethod(engine::ui::FillMethod::Horizontal);
        h->SetFillAmount(amounts[i]);
        // Vertical columns.
        Node* col = At(content, "GalleryFillV" + n, {420.0f + i * 70, 790}, {40, 156});
        Image* v = Sprite(col, "solid", UiTheme::kSky);
        v->SetType(ImageType::Filled);
        v->SetFillMethod(engine::ui::FillMethod::Vertical);
        v->SetFillAmount(amounts[i]);
        // Radial dials over a ring.
        Node* ring = At(content, "", {680.0f + i * 120, 800}, {100, 100});
        Sprite(ring, "ring", UiTheme::kMuted)->SetRaycastTarget(false);
        Node* dial = At(content, "GalleryFillR" + n, {680.0f + i * 120, 800}, {100, 100});
        Image* r = Sprite(dial, "circle", UiTheme::kBlush);
        r->SetType(ImageType::Filled);
        r->SetFillMethod(engine::ui::FillMethod::Radial360);
        // Starts the sweep at twelve o'clock, so the 25% dial covers a quarter measured from
        // there.
        r->SetFillOrigin(static_cast<int>(engine::ui::RadialOrigin::Top));
        r->SetFillAmount(amounts[i]);
        Node* label = At(content, "", {680.0f + i * 120, 905}, {100, 40});
        Label(label, n + "%", 30, UiTheme::kInkSoft);
    }
}

void BuildPanels(Node* half) {
    Caption(half, "9-slice panels", {60, 20}, 400);
    const Vec2 sizes[3] = {{160, 120}, {300, 170}, {460, 220}};
    float x = 60;
    for (int i = 0; i < 3; ++i) {
        Panel(half, "GalleryPanel" + std::to_string(i), {x, 80}, sizes[i], UiTheme::kPanel);
        // Each panel starts 30 units after the previous one ends: x runs 60, 250, 580, and the
        // last panel ends at 1040 of the half's 1080.
        x += sizes[i].x + 30;
    }
}

void BuildAlignmentGrid(Node* half) {
    Caption(half, "Alignment", {60, 330}, 400);
    const TextAlignment alignments[9] = {
        TextAlignment::UpperLeft, TextAlignment::UpperCenter, TextAlignment::UpperRight,
        TextAlignment::MiddleLeft, TextAlignment::MiddleCenter, TextAlignment::MiddleRight,
        TextAlignment::LowerLeft, TextAlignment::LowerCenter, TextAlignment::LowerRight};
    // Runs parallel to alignments, so entry i here has to describe entry i there.
    const char* names[9] = {"top left", "top", "top right", "left", "centre",
                            "right",    "bottom left", "bottom", "bottom right"};
    Node* grid = Panel(half, "GalleryAlignment", {60, 390}, {960, 270}, UiTheme::kPanel);
    for (int i = 0; i < 9; ++i) {
        // Fills the grid row by row: i = 5 is row 1, column 2, the cell at (640, 96) with the text
        // "right".
        const int row = i / 3, col = i % 3;
        Node* cell = At(grid, "", {16 + col * 312.0f, 12 + row * 84.0f}, {304, 78});
        Image* back = Sprite(cell, "button", UiTheme::kPanelTint);
        back->SetType(ImageType::Sliced);
        back->SetBorderScale(0.4f);
        back->SetRaycastTarget(false);
        Node* text = Centered(cell, "", {0, 0}, {284, 70});
        Label(text, names[i], 28, UiTheme::kInk, alignments[i]);
    }
}

void BuildTexts(Node* half) {
    Node* paragraph = At(half, "GalleryParagraph", {60, 690}, {600, 200});
    Text* p = Label(paragraph,
                    "Stack rings of one colour and send three side by side to the tray: they "
                    "merge and clear the board. Long lines wrap at spaces.",
                    34, UiTheme::kInk, TextAlignment::UpperLeft);
    p->SetWrap(true);
    p->SetLineSpacing(1.1f);

    Node* outlined = At(half, "GalleryOutlined", {700, 690}, {340, 90});
    Text* o = Label(outlined, "Outlined", 64, UiTheme::kGold);
    o->SetOutline(UiTheme::kInk, 5);
    Node* shadowed = At(half, "GalleryShadowed", {700, 790}, {340, 90});
    Text* s = Label(shadowed, "Shadowed", 64, UiTheme::kSky);
    s->SetShadow(UiTheme::kShadow, {5, -7}, 0.25f);
}

void BuildIcons(Node* half) {
    const char* icons[] = {"gear",  "coin",  "star",      "check",     "restart",
                           "arrow", "close", "hand",      "lock",      "sound",
                           "sound_off", "music", "music_off", "vibration", "sparkle"};
    const int count = static_cast<int>(sizeof icons / sizeof icons[0]);
    // The row is fixed at 960 units, so icons shrink as the list grows: 15 icons give a step of 64
    // and a size of 56, the last one ending at 1012.
    const float step = 960.0f / count;
    for (int i = 0; i < count; ++i) {
        Node* n = At(half, std::string("GalleryIcon_") + icons[i], {60 + i * step, 900}, {step - 8, step - 8});
        Image* image = Sprite(n, icons[i], UiTheme::kInk);
        image->SetPreserveAspect(true);
        image->SetRaycastTarget(false);
    }
}

void BuildGallery(Node* canvasNode) {
    Node* safe = engine::ui::CreateUiNode(canvasNode, "SafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    Node* frame = Centered(safe, "GalleryContent", {0, 0}, kContentSize);
    Node* content = At(frame, "GalleryTopHalf", {0, 0}, kHalfSize);
    // This is the stacked position; once GalleryArrangement updates, it decides where the half
    // goes.
    Node* bottom = At(frame, "GalleryBottomHalf", {0, kHalfSize.y}, kHalfSize);
    auto* arrangement = frame->AddComponent<GalleryArrangement>();
    arrangement->top = content;
    arrangement->bottom = bottom;

    Node* title = At(content, "GalleryTitle", {40, 40}, {1000, 130});
    Text* t = Label(title, "Ringmerge UI 0123456789", UiTheme::kTitleSize, UiTheme::kWhite);
    t->SetBestFit(true);
    t->SetBestFitRange(48, UiTheme::kTitleSize);
    t->SetOutline(UiTheme::kInk, 6);
    t->SetShadow(UiTheme::kShadow, {0, -8}, 0.35f);

    // Coins counter, top right under the title: the burst's target.
    Node* counter = Panel(content, "GalleryCoinPanel", {700, 185}, {320, 100}, UiTheme::kPanel);
    Node* coin = At(counter, "GalleryCoinIcon", {18, 12}, {76, 76});
    Sprite(coin, "coin", UiTheme::kGold)->SetRaycastTarget(false);
    Node* coinValue = At(counter, "GalleryCoins", {110, 0}, {190, 100});
    Text* coins = Label(coinValue, "0", 56, UiTheme::kInk, TextAlignment::MiddleLeft);

    auto* play = MakeButton(content, "GalleryButton", "Play", "arrow", UiTheme::kGo, {60, 300}, {420, 130});
    MakeButton(content, "GalleryDisabledButton", "Locked", "lock", UiTheme::kSky, {60, 460}, {420, 130})
        ->SetInteractable(false);

    // A click sends a burst of coins from the button to the counter, which counts them in.
    Node* burstNode = engine::ui::CreateUiNode(content, "GalleryBurst");
    // Stretched over the top half and created after the Play button and the counter, so the coins
    // fly in front of both.
    burstNode->GetComponent<RectTransform>()->Stretch();
    auto* burst = burstNode->AddComponent<engine::ui::UiParticleBurst>(32);
    engine::ui::UiParticleSettings coinsFlying;
    coinsFlying.sprites = {"coin"};
    coinsFlying.colorA = UiTheme::kGold;
    coinsFlying.colorB = Lerp(UiTheme::kGold, UiTheme::kWhite, 0.35f);
    burst->SetSettings(coinsFlying);
    burst->SetTarget(coin->GetComponent<RectTransform>());
    // Shared ownership keeps the count alive after this function returns, since the callback holds
    // its own copy of the pointer.
    auto total = std::make_shared<int>(0);
    // Counts one per arrival rather than ten per click, so the number rises as the coins land; the
    // callback's argument is not needed.
    burst->onParticleArrived = [coins, coin, total](int) {
        coins->SetNumber(++*total);
        // Unscaled time lets the punch play even when the game's time scale is zero.
        engine::Tween::PunchScale(coin, {0.25f, 0.25f, 0}, 0.2f, 6, 1)
            .SetTimeMode(engine::TimeMode::Unscaled);
    };
    play->AddListener([burst, play] {
        // Read at the click, not while building, because the arrangement moves and scales the
        // content later.
        burst->SetStartPoint(play->node()->GetComponent<RectTransform>()->screenRect().center());
        burst->Emit(10);
    });

    MakeToggle(content, "GalleryToggleOn", "Sound", "sound", true, {560, 305});
    MakeToggle(content, "GalleryToggleOff", "Music", "music", false, {560, 465});
    Caption(content, "Buttons, toggles and a slider", {60, 210}, 600);

    BuildSlider(content);
    BuildFills(content);
    BuildPanels(bottom);
    BuildAlignmentGrid(bottom);
    BuildTexts(bottom);
    BuildIcons(bottom);
}

}  // namespace

void BuildUiGallery(engine::Scene& scene) {
    Node* cameraNode = scene.CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    cameraNode->AddComponent<engine::Camera>();
    cameraNode->AddComponent<engine::Background>()->material =
        engine::Material::Gradient(Palette::kBackgroundTop, Palette::kBackgroundBottom);
    Node* canvasNode = scene.CreateNode("GalleryCanvas");
    canvasNode->AddComponent<engine::ui::Canvas>();
    BuildGallery(canvasNode);
}

void RegisterUiGalleryScene() {
    // The name check makes a second call do nothing instead of registering the scene twice.
    if (!engine::SceneManager::IsRegistered(kUiGallerySceneName))
        engine::SceneManager::Register(kUiGallerySceneName, "Scenes/UiGalleryScene", BuildUiGallery);
}
