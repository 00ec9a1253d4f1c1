/*
 * Assembles the HUD's node tree in code and wires its components to each other. BuildHud makes the
 * canvas and the safe frame, then adds the HUD panel, the control hint and the win card to that
 * frame; settings and end-of-level panels hang directly from the canvas. Siblings created later
 * draw over earlier ones, so creation order is layering order throughout. Panels start transparent
 * or inactive and are revealed by their own components. After that, HudArrangement alone keeps
 * working on the layout: it moves the level group when the screen's shape changes and reports the
 * covered area to HudSpace.
 */
#include "game/ui/HudBuilder.h"

#include <algorithm>
#include <string>

#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiParticleBurst.h"
#include "game/ui/widgets/ButtonClickAndEventCall.h"
#include "game/ui/EndOfLevelPanels.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/SettingsPanelBuilder.h"
#include "game/ui/GamePanel.h"
#include "game/ui/HudSpace.h"
#include "game/ui/MenuManager.h"
#include "game/ui/StagePanel.h"
#include "game/ui/TapHint.h"
#include "game/ui/TutorialController.h"
#include "game/ui/TutorialPanel.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/ui/WinGameInfoPanel.h"
#include "game/ui/widgets/ZavoButton.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAlignment;

constexpr int kMostStages = 6;
constexpr float kCircleStep = 54;  // one stage circle and its gap
// Six circles take 6 * 54 = 324 units, so around 40 they span -122 to 202, which fits between the
// caption and the next level's badge.
constexpr float kCirclesX = 40;    // the circles' centre, right of the pill's middle
constexpr float kTopBarHeight = 330;  // canvas units under the safe area's top edge
constexpr float kSideScale = 0.72f;   // the level card's size in the left column of wide screens
// The left margin plus the scaled card: 30 + 660 * 0.72 = 505.2 units.
constexpr float kSideColumn = 30 + 660 * kSideScale;  // canvas units the left column takes

RectTransform* Rect(Node* n) { return n->GetComponent<RectTransform>(); }

void Place(Node* n, Vec2 anchor, Vec2 pivot, Vec2 position, Vec2 size) {
    Rect(n)->Place(anchor, pivot, position, size);
}

// Child names are built from the button's name, as in SettingsButtonFace, so two buttons with
// different names keep distinct parts.
Node* RoundButton(Node* parent, const std::string& name, const char* icon) {
    Node* n = engine::ui::CreateUiNode(parent, name);
    Place(n, {0, 1}, {0, 1}, {30, -30}, {UiTheme::kTapTarget + 12, UiTheme::kTapTarget + 12});
    Node* shadow = UiBuild::Centered(n, name + "Shadow", {0, -8}, {132, 132});
    Image* soft = UiBuild::Sprite(shadow, "circle", UiTheme::kShadow);
    soft->SetSoftness(0.4f);
    soft->SetRaycastTarget(false);
    Node* face = UiBuild::Centered(n, name + "Face", {0, 0}, {132, 132});
    // The one image here left as a raycast target: the shadow and the icon are switched off so
    // that the face takes the touches.
    UiBuild::Sprite(face, "circle", UiTheme::kPanel);
    Node* glyph = UiBuild::Centered(face, name + "Icon", {0, 0}, {74, 74});
    UiBuild::Sprite(glyph, icon, UiTheme::kInk)->SetRaycastTarget(false);
    return n;
}

// The stage row's layouts: entry k holds k + 1 circles, each named StageCircle<i>.
void BuildStageRow(Node* parent, StagePanel* panel) {
    for (int k = 0; k < kMostStages; ++k) {
        const int circles = k + 1;
        // The row is exactly as wide as its circles, so any count stays centred on the same point:
        // three circles make a row of 162 units.
        Node* row = UiBuild::Centered(parent, "StageRow" + std::to_string(circles), {kCirclesX, 0},
                                      {circles * kCircleStep, 52});
        StageCircleInfos layout;
        layout.OpenObjects.push_back(row);
        for (int i = 0; i < circles; ++i) {
            // Each 54-unit cell holds 4 units of space, the 48-unit ring and 2 more units; circle
            // 2 starts at 2 * 54 + 4 = 112.
            Node* ring = UiBuild::At(row, "", {i * kCircleStep + 4, 2}, {48, 48});
            Image* outline = UiBuild::Sprite(ring, "circle", UiTheme::kMuted);
            outline->SetRaycastTarget(false);
            // A 38-unit dot on the 48-unit ring leaves a 5-unit rim visible all round. The dot is
            // the part handed to the stage panel, so the rim keeps its colour.
            Node* dot = UiBuild::Centered(ring, "StageCircle" + std::to_string(i), {0, 0}, {38, 38});
            Image* fill = UiBuild::Sprite(dot, "circle", panel->WhiteColor);
            fill->SetRaycastTarget(false);
            layout.StageSuccessImage.push_back(fill);
        }
        // The layout is copied into the list, so its circles must all be added before this line.
        panel->StageCircleInfos.push_back(layout);
        // All the rows share one spot, so each starts hidden; otherwise the six would draw on top
        // of each other.
        row->SetActive(false);
    }
}

// Lays the HUD out for the screen's shape and tells the level camera what it covers.
class HudArrangement : public engine::Component {
public:
    engine::Ref<Node> topBar, levelGroup, coins, settings;

    void OnLateUpdate() override {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        const engine::ui::SafeAreaInsets insets = engine::ui::SafeArea::insets();
        // Lays out only when the size or the insets differ from the last pass. The stored width
        // starts at 0, so the first update on a real screen always gets through.
        if (w == width_ && h == height_ && insets == insets_) return;
        width_ = w;
        height_ = h;
        insets_ = insets;
        const bool wide = w > h;
        // Pixels per canvas unit. The column and bar sizes are canvas units while the insets are
        // pixels, so only the former are multiplied by it below.
        const float scale = engine::ui::CanvasScaleFactor(static_cast<float>(w), static_cast<float>(h), 1080, 1920, 0.5f);
        if (Node* n = levelGroup.Get()) {
            if (wide) {
                // A smaller card under the settings button leaves the board more of the width.
                Place(n, {0, 1}, {0, 1}, {30, -190}, {660, 300});
                // Scaling works about the pivot, here the top left corner, so the card keeps its
                // 30-unit margin and shrinks towards it.
                n->SetLocalScale({kSideScale, kSideScale, 1});
            } else {
                Place(n, {0.5f, 1}, {0.5f, 1}, {0, -20}, {660, 300});
                // Undoes the smaller scale after a turn from landscape to portrait.
                n->SetLocalScale({1, 1, 1});
            }
        }
        // Sides not set below stay at 0, meaning the HUD covers nothing there.
        HudReserve reserve;
        if (wide) {
            // On a 1920 x 1080 screen without insets the scale is 1, so this is 505.2 / 1920,
            // about 0.26.
            reserve.left = (kSideColumn * scale + insets.left) / static_cast<float>(w);
            // 330 is the currency holder's 300 units plus its 30-unit margin; on the same screen
            // that makes about 0.17.
            reserve.right = (330 * scale + insets.right) / static_cast<float>(w);
        } else {
            // On a 1080 x 1920 screen without insets this is 330 / 1920, about 0.17 of the height.
            reserve.top = (kTopBarHeight * scale + insets.top) / static_cast<float>(h);
        }
        HudSpace::Report(reserve);
    }
    void OnDisabled() override {
        HudSpace::Clear();
        // Forgetting the width makes the next update lay out and report again, even on an
        // unchanged screen. Without it the cleared reserve would stay empty after the HUD came
        // back.
        width_ = 0;
    }

private:
    int width_ = 0, height_ = 0;
    engine::ui::SafeAreaInsets insets_;
};

// Returns the root node and hands the panel component back through `out`.
Node* BuildWinInfo(Node* parent, Zavo::Managers::Menu::WinGameInfoPanel*& out) {
    Node* root = engine::ui::CreateUiNode(parent, "WinGameInfoPanel");
    Rect(root)->Stretch();
    root->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    out = root->AddComponent<Zavo::Managers::Menu::WinGameInfoPanel>();
    out->appearTime = 0.25f;
    out->disappearTime = 0.3f;
    Node* card = UiBuild::Centered(root, "WinCard", {0, 180}, {720, 300});
    // Created before the face so that it lies behind it; the 12-unit drop lets it show below the
    // card.
    Node* shadow = UiBuild::Centered(card, "WinCardShadow", {0, -12}, {720, 300});
    Image* soft = UiBuild::Sprite(shadow, "panel", UiTheme::kShadow);
    soft->SetType(ImageType::Sliced);
    soft->SetSoftness(0.45f);
    Node* face = UiBuild::Centered(card, "WinCardFace", {0, 0}, {720, 300});
    UiBuild::Sprite(face, "panel", UiTheme::kPanel)->SetType(ImageType::Sliced);
    // 150 is half the card's height, so the badge sits centred on the top edge with 85 units above
    // it.
    Node* badge = UiBuild::Centered(card, "WinBadge", {0, 150}, {170, 170});
    UiBuild::Sprite(badge, "circle", UiTheme::kGold);
    Node* star = UiBuild::Centered(badge, "WinStar", {0, 2}, {104, 104});
    UiBuild::Sprite(star, "star", UiTheme::kWhite)->SetRaycastTarget(false);
    auto* punch = badge->AddComponent<ZavoButton>();
    out->ZavoButton = punch;
    Node* title = UiBuild::Centered(card, "WinTitle", {0, -30}, {660, 110});
    Text* text = UiBuild::Label(title, "Level complete!", 70, UiTheme::kInk);
    // Best fit shrinks the title from 70 down to 40 if the words don't fit the 660-unit box.
    text->SetBestFit(true);
    text->SetBestFitRange(40, 70);
    Node* confetti = engine::ui::CreateUiNode(root, "WinConfetti");
    // 330 is the card's 180 plus the badge's 150, so the pieces burst from the middle of the
    // badge. Move either one and this has to follow.
    Rect(confetti)->Place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 330}, {10, 10});
    auto* burst = confetti->AddComponent<engine::ui::UiParticleBurst>(48);
    engine::ui::UiParticleSettings pieces;
    pieces.sprites = {"confetti", "star", "sparkle"};
    pieces.colorA = UiTheme::kGold;
    pieces.colorB = UiTheme::kBlush;
    pieces.size = {28, 44};
    pieces.rotationSpeed = {-360, 360};
    pieces.duration = {0.9f, 1.4f};
    burst->SetSettings(pieces);
    burst->ClearTarget();
    out->ParticeImages.push_back(burst);
    // Hidden until shown, so the card and its raycast targets don't cover the board during play.
    root->SetActive(false);
    return root;
}

}  // namespace

// The order of the blocks matters twice: it sets what draws over what, and each component must
// exist before its pointer is handed to another. The captions written here are placeholders until
// a level loads.
MenuManager* BuildHud(engine::Scene& scene) {
    Node* canvasNode = scene.CreateNode("HudCanvas");
    canvasNode->AddComponent<engine::ui::Canvas>()->SetSortOrder(kHudSortOrder);
    auto* menus = canvasNode->AddComponent<MenuManager>();
    Node* safe = engine::ui::CreateUiNode(canvasNode, "HudSafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();

    // The HUD panel.
    Node* hud = engine::ui::CreateUiNode(safe, "GamePanel");
    Rect(hud)->Stretch();
    // Starts transparent; GamePanel::Initialize calls Appear, which fades it in.
    hud->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    auto* game = hud->AddComponent<Zavo::Managers::Menu::GamePanel>();
    game->appearTime = 0.3f;
    game->disappearTime = 0.3f;

    Node* settings = RoundButton(hud, "SettingsButton", "gear");
    settings->AddComponent<engine::ui::Button>();
    settings->AddComponent<ButtonClickAndEventCall>()->ButtonClickCallEvent =
        EventTypes::SettingsPanelOpenCall;
    settings->AddComponent<ZavoButton>();
    game->settingsButton = settings;

    // Left empty here: GamePanel::Initialize puts one counter per currency under it, so the
    // reference must be set before that runs.
    Node* currencies = engine::ui::CreateUiNode(hud, "CurrencyParent");
    Place(currencies, {1, 1}, {1, 1}, {-30, -44}, {300, 104});
    game->currencyParent = currencies;

    Node* levelGroup = engine::ui::CreateUiNode(hud, "LevelGroup");
    // A starting position only, equal to the tall layout; HudArrangement places the group again at
    // its first update.
    Place(levelGroup, {0.5f, 1}, {0.5f, 1}, {0, -20}, {660, 300});
    // Narrow enough to clear the coin counter in the top bar, whatever the level number.
    Node* caption = UiBuild::Centered(levelGroup, "LevelText", {0, 95}, {320, 110});
    Text* levelText = UiBuild::Label(caption, "Level 1", 80, UiTheme::kWhite);
    levelText->SetBestFit(true);
    levelText->SetBestFitRange(48, 80);
    levelText->SetOutline(UiTheme::kInk, 6);
    levelText->SetShadow(UiTheme::kShadow, {0, -7}, 0.3f);
    game->levelText = levelText;

    // The stage row: a pill with "LEVEL N", a circle per stage and the next level's number.
    Node* stageRow = UiBuild::Centered(levelGroup, "StageRow", {0, -55}, {640, 104});
    // The shadow and the face are siblings in this order so that the face covers all but the
    // shadow's lower edge.
    Node* pillShadow = UiBuild::Centered(stageRow, "StageRowShadow", {0, -8}, {640, 104});
    Image* softPill = UiBuild::Sprite(pillShadow, "button", UiTheme::kShadow);
    softPill->SetType(ImageType::Sliced);
    softPill->SetSoftness(0.4f);
    // The pill is decoration: with its raycasts off, touches on it can reach what lies beneath.
    softPill->SetRaycastTarget(false);
    Node* pill = UiBuild::Centered(stageRow, "StageRowPill", {0, 0}, {640, 104});
    Image* pillFace = UiBuild::Sprite(pill, "button", UiTheme::kPanel);
    pillFace->SetType(ImageType::Sliced);
    pillFace->SetRaycastTarget(false);
    auto* stages = stageRow->AddComponent<StagePanel>();
    // The colours have to be set before BuildStageRow, which paints the circles with WhiteColor as
    // it makes them.
    stages->WhiteColor = UiTheme::kWhite;
    stages->YellowColor = UiTheme::kGold;
    stages->GreenColor = UiTheme::kGo;
    Node* stageCaption = UiBuild::At(stageRow, "StageLevelText", {30, 0}, {170, 104});
    Text* stageText = UiBuild::Label(stageCaption, "LEVEL 1", 34, UiTheme::kInk, TextAlignment::MiddleLeft);
    stageText->SetBestFit(true);
    stageText->SetBestFitRange(22, 34);
    stages->LevelText = stageText;
    BuildStageRow(stageRow, stages);
    // Centred by hand in the 104-unit pill: 16 + 72 + 16 = 104. A change to the pill's height must
    // be carried over here.
    Node* badge = UiBuild::At(stageRow, "NextLevelBadge", {560, 16}, {72, 72});
    UiBuild::Sprite(badge, "circle", UiTheme::kInk)->SetRaycastTarget(false);
    Node* nextNumber = UiBuild::Centered(badge, "NextLevelText", {0, 2}, {66, 56});
    Text* nextText = UiBuild::Label(nextNumber, "2", 34, UiTheme::kWhite);
    nextText->SetBestFit(true);
    nextText->SetBestFitRange(18, 34);
    game->nextLevelText = nextText;

    // The level's one-line hint under the stage row; the level's InfoText fills or hides it.
    Node* info = UiBuild::Centered(levelGroup, "InfoText", {0, -150}, {900, 70});
    Text* infoText = UiBuild::Label(info, "", 40, UiTheme::kWhite);
    infoText->SetBestFit(true);
    infoText->SetBestFitRange(26, 40);
    infoText->SetOutline(UiTheme::kInk, 4);
    info->SetActive(false);

    // Sits on the HUD's own node, so disabling the HUD also runs its OnDisabled and gives the
    // covered area back to the camera.
    auto* arrangement = hud->AddComponent<HudArrangement>();
    arrangement->levelGroup = levelGroup;
    arrangement->coins = currencies;
    arrangement->settings = settings;

    // The tutorial hand (placed and shown by a level's tutorial) and the objects hidden at loads.
    Node* hand = BuildTapHint(hud);
    auto* tutorial = hud->AddComponent<TutorialController>();
    tutorial->TapToTutorial = hand;
    tutorial->AllObject.push_back(hand);
    game->TutorialController = tutorial;

    // The control hint, shown from a level's load until it starts.
    Node* hint = engine::ui::CreateUiNode(safe, "ControlHint");
    // Anchor and pivot are both at the bottom centre, so 420 is the gap between the safe area's
    // lower edge and the hint's.
    Place(hint, {0.5f, 0}, {0.5f, 0}, {0, 420}, {860, 130});
    hint->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    auto* hintPanel = hint->AddComponent<Zavo::Managers::Menu::TutorialPanel>();
    hintPanel->appearTime = 0.3f;
    hintPanel->disappearTime = 0.2f;
    const char* hints[] = {"Tap a stack to move its top ring", "Hold a stack and drag its ring",
                           "Swipe to move", "Slide to steer", "Slide sideways to steer"};
    for (const char* words : hints) {
        Node* one = UiBuild::Centered(hint, "", {0, 0}, {860, 130});
        Image* pill = UiBuild::Sprite(one, "button", engine::Color::Hex(0x1B2146, 0.62f));
        pill->SetType(ImageType::Sliced);
        pill->SetRaycastTarget(false);
        Node* label = UiBuild::Centered(one, "", {0, 2}, {800, 110});
        Text* t = UiBuild::Label(label, words, 46, UiTheme::kWhite);
        t->SetBestFit(true);
        t->SetBestFitRange(28, 46);
        // A hint's index here is its place in `hints`; inserting one in the middle shifts the
        // index of those after it.
        hintPanel->tutorialPanels.push_back(one);
        // The hints are stacked on the same spot, so they start hidden and can be shown one at a
        // time.
        one->SetActive(false);
    }

    Zavo::Managers::Menu::WinGameInfoPanel* winInfo = nullptr;
    BuildWinInfo(safe, winInfo);
    // Over the HUD, under the end-of-level panels and the loading screen.
    menus->SetSettingsPanel(BuildSettingsPanel(canvasNode));
    BuildEndOfLevelPanels(canvasNode, menus);

    menus->SetPanels(game, hintPanel);
    return menus;
}
