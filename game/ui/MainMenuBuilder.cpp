/*
 * Builds the menu scene's node tree once and defines two small components that keep part of it
 * moving: one places the title and the level button when the screen size changes, the other swells
 * the level button. Buttons reach their panels through references checked at each press, except
 * the settings button, which carries an event type. Later siblings draw over earlier ones, so the
 * level info card is built after the rest of the safe frame's content. The camera must be set up
 * before the backdrop is built, because the backdrop frames itself from it at once.
 */
#include "game/ui/MainMenuBuilder.h"

#include <cmath>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Background.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/gameplay/LevelInitializableCheck.h"
#include "game/ui/FitToScreen.h"
#include "game/ui/MenuBackdrop.h"
#include "game/ui/MenuCoinCounter.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/PlayMenuLevelInfoPanel.h"
#include "game/ui/PlayMenuPanel.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/ui/widgets/ButtonClickAndEventCall.h"
#include "game/visuals/Palette.h"

namespace {

using engine::Color;
using engine::Node;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::RectTransform;
using engine::ui::Text;

constexpr Vec2 kTitleSize{980, 560};
constexpr Vec2 kLevelButtonSize{680, 220};
constexpr Vec2 kInfoCardSize{820, 860};
// The card's centre lies 20 below the middle of this area and its ribbon reaches 490 above that
// centre, so 470 of the 520 above the middle are used. The close button reaches 428 of the 450 to
// the right. Anything that sticks out further needs a larger size here, as this is the size
// FitToScreen is given.
constexpr Vec2 kInfoFitSize{900, 1040};  // the card with its ribbon and its base

RectTransform* Rect(Node* n) {
    return n->GetComponent<RectTransform>();
}

// Moves the title and the level button for the screen's shape.
class MainMenuArrangement : public engine::Component {
public:
    // Both must be set before the first late update. The screen size is recorded even when a
    // reference is empty, so a node assigned later would wait for the next size change.
    engine::Ref<Node> title, levelButton;

    void OnLateUpdate() override {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        // The stored size starts at 0 by 0, so the first update with a real size places both
        // nodes. After that a position or scale set from elsewhere stays until the size changes
        // again.
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        // 1920 by 1080 is wide, since 1920 is over 1296; a square screen is not.
        // MenuBackdrop::Frame uses the same 1.2 limit, and the two have to agree or the text and
        // the stage would be arranged for different shapes.
        const bool wide = w > h * 1.2f;
        if (Node* n = title.Get()) {
            if (wide) {
                Rect(n)->Place({0.27f, 0.5f}, {0.5f, 0.5f}, {0, 150}, kTitleSize);
                n->SetLocalScale({0.82f, 0.82f, 1});
            } else {
                Rect(n)->Place({0.5f, 1}, {0.5f, 1}, {0, -190}, kTitleSize);
                n->SetLocalScale({1, 1, 1});
            }
        }
        // This is the holder around the swelling node, so the two scales multiply: 0.9 times a
        // swell of 1.035 gives about 0.93 on a wide screen.
        if (Node* n = levelButton.Get()) {
            if (wide) {
                Rect(n)->Place({0.27f, 0.5f}, {0.5f, 0.5f}, {0, -280}, kLevelButtonSize);
                n->SetLocalScale({0.9f, 0.9f, 1});
            } else {
                Rect(n)->Place({0.5f, 0}, {0.5f, 0}, {0, 250}, kLevelButtonSize);
                n->SetLocalScale({1, 1, 1});
            }
        }
    }

private:
    int width_ = 0, height_ = 0;
};

// A slow swell of the level button's holder, on unscaled time, that asks to be pressed; the
// button's own press punch runs on the button inside it.
class Breathing : public engine::Component {
public:
    void OnUpdate() override {
        // Runs between 0.965 and 1.035, with one full swell in about 2 seconds (2 pi / 3.2). The
        // result replaces the node's scale each frame, so no other scale can be kept on this node.
        const float s =
            1 + 0.035f * std::sin(static_cast<float>(engine::Time::unscaledTime()) * 3.2f);
        node()->SetLocalScale({s, s, 1});
    }
};

// Three rings in perspective, linked side by side, each over a darker copy of itself.
void RingsMark(Node* parent, const std::string& name, Vec2 centre, float ringWidth) {
    Node* mark = UiBuild::Centered(parent, name, centre, {ringWidth * 2.3f, ringWidth * 0.7f});
    const Color colours[3] = {Palette::kPieces[Palette::kBlue], UiTheme::kGold,
                              Palette::kPieces[Palette::kRed]};
    for (int i = 0; i < 3; ++i) {
        // With a ring width of 250 the centres lie at x -165, 0 and 165 and the middle ring is
        // raised by 20. Neighbours therefore overlap by 85, which makes them look linked.
        const Vec2 at{(i - 1) * ringWidth * 0.66f, (i == 1 ? ringWidth * 0.08f : 0)};
        const Vec2 size{ringWidth, ringWidth * 0.625f};
        // The dark copy is created before its face, so it lies under it and shows 10 units lower
        // as the ring's thickness. The next pair is drawn over the right edge of this one.
        Node* base =
            UiBuild::Centered(mark, name + "Base" + std::to_string(i), at + Vec2{0, -10}, size);
        Image* under =
            UiBuild::Sprite(base, "ring_tilted", Lerp(colours[i], Color::Black(), 0.35f));
        under->SetRaycastTarget(false);
        Node* face = UiBuild::Centered(mark, name + "Ring" + std::to_string(i), at, size);
        UiBuild::Sprite(face, "ring_tilted", colours[i])->SetRaycastTarget(false);
    }
}

Node* BuildTitle(Node* parent) {
    Node* group = engine::ui::CreateUiNode(parent, "MenuTitleGroup");
    // The same placement as the tall case in MainMenuArrangement, which takes over at its first
    // late update. Change the two together.
    Rect(group)->Place({0.5f, 1}, {0.5f, 1}, {0, -190}, kTitleSize);
    RingsMark(group, "MenuLogo", {0, 170}, 250);
    Node* word = UiBuild::Centered(group, "MenuTitle", {0, -40}, {960, 200});
    Text* title = UiBuild::Label(word, "Ringmerge", 176, UiTheme::kWhite);
    // Best fit picks a size between 96 and 176, so the word can shrink to stay inside its 960 by
    // 200 box.
    title->SetBestFit(true);
    title->SetBestFitRange(96, 176);
    title->SetOutline(UiTheme::kInk, 10);
    title->SetShadow(UiTheme::kShadow, {0, -12}, 0.3f);
    Node* tagline = UiBuild::Centered(group, "MenuTaglinePill", {0, -195}, {560, 76});
    Image* back = UiBuild::Sprite(tagline, "button", Color::Hex(0x1B2146, 0.35f));
    back->SetType(ImageType::Sliced);
    back->SetRaycastTarget(false);
    Node* words = UiBuild::Centered(tagline, "MenuTagline", {0, 2}, {540, 70});
    UiBuild::Label(words, "Sort \u2022 Stack \u2022 Merge", 42, UiTheme::kWhite);
    return group;
}

template <class T, class Operation>
void Bind(engine::ui::Button* button, T* target, Operation operation) {
    // The listener keeps a reference and looks the target up at each press, so a press after the
    // target is gone does nothing. A raw pointer here would dangle in that case.
    button->AddListener([ref = engine::Ref<T>(target), operation] {
        if (T* t = ref.Get()) (t->*operation)();
    });
}

PlayMenuLevelInfoPanel* BuildLevelInfo(Node* parent) {
    Node* root = engine::ui::CreateUiNode(parent, "PlayMenuLevelInfoPanel");
    Rect(root)->Stretch();
    // Active but clear and untouchable until the level button shows it: the scene's initialiser
    // starts only active components.
    auto* group = root->AddComponent<engine::ui::CanvasGroup>();
    group->SetAlpha(0);
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
    auto* panel = root->AddComponent<PlayMenuLevelInfoPanel>();
    panel->appearTime = 0.2f;
    panel->disappearTime = 0.2f;

    // Made before the card, so it lies behind it. Presses beside the card land here and close the
    // panel.
    Node* dim = engine::ui::CreateUiNode(root, "PlayMenuInfoDim");
    Rect(dim)->Stretch();
    UiBuild::Sprite(dim, "solid", Color::Hex(0x1B2146, 0.5f));
    Bind(dim->AddComponent<engine::ui::Button>(), static_cast<PlayMenuLevelInfoPanel*>(panel),
         &PlayMenuLevelInfoPanel::Disappear);

    Node* fit = UiBuild::Centered(root, "PlayMenuInfoFit", {0, 0}, kInfoFitSize);
    fit->AddComponent<FitToScreen>()->size = kInfoFitSize;
    Node* card = UiBuild::Centered(fit, "PlayMenuInfoCard", {0, -20}, kInfoCardSize);
    UiBuild::Sprite(card, "solid", Color::Clear());  // presses on the card stay on it
    // The shadow and the face ignore presses, leaving them to the clear image on the card node.
    // Without that image they would fall through to the dim and close the panel.
    Node* shadow = UiBuild::Centered(card, "PlayMenuInfoCardShadow", {0, -14}, kInfoCardSize);
    Image* soft = UiBuild::Sprite(shadow, "panel", UiTheme::kShadow);
    soft->SetType(ImageType::Sliced);
    soft->SetSoftness(0.45f);
    soft->SetRaycastTarget(false);
    Node* face = UiBuild::Centered(card, "PlayMenuInfoCardFace", {0, 0}, kInfoCardSize);
    Image* white = UiBuild::Sprite(face, "panel", UiTheme::kPanel);
    white->SetType(ImageType::Sliced);
    white->SetRaycastTarget(false);

    Node* ribbon =
        UiBuild::Centered(card, "PlayMenuInfoRibbon", {0, kInfoCardSize.y * 0.5f - 10}, {600, 140});
    Node* ribbonBase = UiBuild::Centered(ribbon, "PlayMenuInfoRibbonBase", {0, -10}, {600, 140});
    Image* under = UiBuild::Sprite(ribbonBase, "button", UiTheme::kGoldDeep);
    under->SetType(ImageType::Sliced);
    under->SetRaycastTarget(false);
    // Takes its size from the ribbon node, while the base above spells out the same 600 by 140. A
    // new ribbon size has to be entered in the base as well.
    Node* ribbonTop =
        UiBuild::Centered(ribbon, "PlayMenuInfoRibbonFace", {0, 0}, Rect(ribbon)->sizeDelta());
    Image* ribbonFace = UiBuild::Sprite(ribbonTop, "button", UiTheme::kGold);
    ribbonFace->SetType(ImageType::Sliced);
    ribbonFace->SetRaycastTarget(false);
    Node* caption = UiBuild::Centered(ribbonTop, "LevelText", {0, 4}, {540, 130});
    Text* levelText = UiBuild::Label(caption, "LEVEL 1", 84, UiTheme::kWhite);
    levelText->SetBestFit(true);
    levelText->SetBestFitRange(50, 84);
    levelText->SetOutline(UiTheme::kGoldDeep, 6);
    panel->SetLevelText(levelText);

    engine::ui::Button* close =
        MenuWidgets::RoundIconButton(card, "PlayMenuInfoCloseButton", "close", 116);
    // This is (370, 390) from the card's centre. The button is 116 across, so it overhangs the
    // card's top and right edges by 18.
    Rect(close->node())
        ->SetAnchoredPosition({kInfoCardSize.x * 0.5f - 40, kInfoCardSize.y * 0.5f - 40});
    Bind(close, static_cast<PlayMenuLevelInfoPanel*>(panel), &PlayMenuLevelInfoPanel::Disappear);

    // What the level asks, drawn: three rings of a colour, then the sparkle they leave.
    Node* picture = UiBuild::Centered(card, "PlayMenuInfoPicture", {0, 130}, {700, 260});
    Node* well = UiBuild::Centered(picture, "PlayMenuInfoWell", {0, 0}, {700, 240});
    Image* tint = UiBuild::Sprite(well, "panel", UiTheme::kPanelTint);
    tint->SetType(ImageType::Sliced);
    tint->SetRaycastTarget(false);
    // The centres fall at x -230, -100 and 30. At 150 wide the rings overlap by 20, and the last
    // one ends at 105, just before the arrow's left edge at 110.
    for (int i = 0; i < 3; ++i) {
        Node* ring = UiBuild::Centered(picture, "", {-230.0f + i * 130, 0}, {150, 94});
        UiBuild::Sprite(ring, "ring_tilted", Palette::kPieces[Palette::kBlue])
            ->SetRaycastTarget(false);
    }
    Node* arrow = UiBuild::Centered(picture, "", {145, 0}, {70, 70});
    UiBuild::Sprite(arrow, "arrow", UiTheme::kInkSoft)->SetRaycastTarget(false);
    Node* sparkle = UiBuild::Centered(picture, "", {250, 0}, {120, 120});
    UiBuild::Sprite(sparkle, "sparkle", UiTheme::kGold)->SetRaycastTarget(false);

    // The text box spans y -30 to -150, between the tinted well, which ends at 10, and the PLAY
    // button, whose top is at -215. Longer text has to fit that gap.
    Node* hint = UiBuild::Centered(card, "PlayMenuInfoHint", {0, -90}, {720, 120});
    Text* words =
        UiBuild::Label(hint, "Line up three rings of one colour to merge them.", 42, UiTheme::kInk);
    words->SetWrap(true);
    words->SetLineSpacing(1.05f);

    engine::ui::Button* play =
        MenuWidgets::PillButton(card, "PlayButton", "PLAY", "arrow", UiTheme::kGo,
                                {0, -kInfoCardSize.y * 0.5f + 130}, {560, 170}, 76);
    Bind(play, panel, &PlayMenuLevelInfoPanel::PlayButtonClick);
    return panel;
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    Node* root = scene.CreateNode("MainMenu");
    root->AddComponent<LevelInitializableCheck>();

    Node* cameraNode = scene.CreateNode("Main Camera");
    cameraNode->SetTag("MainCamera");
    auto* camera = cameraNode->AddComponent<engine::Camera>();
    // Set before the backdrop is built: Build reads this angle to find the camera's distance, and
    // a change made later would count only at the next reframing.
    camera->fieldOfView = 36;
    cameraNode->AddComponent<engine::Background>()->material =
        engine::Material::Gradient(Palette::kBackgroundTop, Palette::kBackgroundBottom);
    scene.CreateNode("MenuStage")->AddComponent<MenuBackdrop>()->Build(cameraNode);

    Node* canvasNode = root->CreateChild("MainMenuCanvas");
    canvasNode->AddComponent<engine::ui::Canvas>()->SetSortOrder(kMainMenuSortOrder);
    Node* safe = engine::ui::CreateUiNode(canvasNode, "MenuSafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();

    Node* title = BuildTitle(safe);

    Node* front = engine::ui::CreateUiNode(safe, "PlayMenuPanel");
    Rect(front)->Stretch();
    auto* menu = front->AddComponent<PlayMenuPanel>();
    // Two nested nodes, because two components write a scale: the arrangement on the holder and
    // Breathing on the swell. On a single node the swell would wipe out the arrangement's 0.9 one
    // frame later.
    Node* holder = UiBuild::Centered(front, "LevelButtonHolder", {0, 0}, kLevelButtonSize);
    Node* swell = UiBuild::Centered(holder, "LevelButtonSwell", {0, 0}, kLevelButtonSize);
    swell->AddComponent<Breathing>();
    engine::ui::Button* level = MenuWidgets::PillButton(
        swell, "LevelButton", "", nullptr, UiTheme::kGo, {0, 0}, kLevelButtonSize, 104);
    // Empty until the scene is initialised with the stored level.
    menu->LevelButtonText = MenuWidgets::CaptionOf(level->node());
    Bind(level, menu, &PlayMenuPanel::LevelButtonClick);

    engine::ui::Button* settings =
        MenuWidgets::RoundIconButton(safe, "MenuSettingsButton", "gear", 132);
    Rect(settings->node())->Place({0, 1}, {0, 1}, {30, -30}, {132, 132});
    // The button is given an event type instead of a bound panel, since this scene builds no
    // settings panel of its own.
    settings->node()->AddComponent<ButtonClickAndEventCall>()->ButtonClickCallEvent =
        EventTypes::SettingsPanelOpenCall;

    Node* coins = engine::ui::CreateUiNode(safe, "MenuCurrencyParent");
    Rect(coins)->Place({1, 1}, {1, 1}, {-30, -44}, {300, 104});
    // The id has to be in place before the scene is initialised, because the counter looks its
    // currency up then. Until that moment this node has no children.
    coins->AddComponent<MenuCoinCounter>()->CurrencyID = 0;

    // Last of the visible children of the safe frame, so its dim and card cover the title, the
    // buttons and the coins.
    menu->PlayMenuLevelInfoPanel = BuildLevelInfo(safe);

    auto* arrangement = safe->AddComponent<MainMenuArrangement>();
    arrangement->title = title;
    // The holder is passed and not the button, so that moving it carries the swelling node and the
    // button along.
    arrangement->levelButton = holder;
}
