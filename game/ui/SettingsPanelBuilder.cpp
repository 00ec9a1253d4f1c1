/*
 * Builds the node tree of the settings overlay and hands the parts that change at run time to the
 * SettingsPanel component on its root. Siblings are created back to front: the dimmer, then the
 * card with its ribbon, switches and buttons, then the note. Button presses reach the panel
 * through listeners made by Bind. The switches, note, animator and per-scene buttons travel in one
 * Authored record, passed to SetAuthored once it is filled.
 */
#include "game/ui/SettingsPanelBuilder.h"

#include <string>

#include "engine/core/Log.h"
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
#include "game/ui/FitToScreen.h"
#include "game/ui/MenuWidgets.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/ui/widgets/ZavoButton.h"
#include "game/ui/widgets/ZavoToggle.h"

namespace {

using engine::Node;
using engine::Vec2;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::Text;

constexpr Vec2 kCardSize{860, 690};
constexpr float kCardY = 60;         // the card sits a little above the middle, the note below
constexpr Vec2 kFitSize{900, 1040};  // the card, its ribbon above and the note below
constexpr float kSwitchDiameter = 172;
// Measured centre to centre, so neighbouring switches of 172 leave a gap of 32. The outermost
// centres are 306 from the middle, which keeps their edges (392) inside the card's half width of
// 430.
constexpr float kSwitchSpacing = 204;
constexpr float kIconSize = 92;

// T is deduced from the member pointer, because a method that SettingsPanel inherits has a pointer
// type naming the base class.
template <class T>
void Bind(engine::ui::Button* button, SettingsPanel* panel, void (T::*operation)()) {
    // The listener holds a Ref instead of a bare pointer and asks it at each press, so once the
    // panel is gone a press does nothing.
    button->AddListener([target = engine::Ref<SettingsPanel>(panel), operation] {
        if (SettingsPanel* p = target.Get()) (p->*operation)();
    });
}

// A round switch with its caption below: green with the icon when on, grey with the crossed
// icon when off.
ZavoToggle* Switch(Node* row, const std::string& name, const char* caption, const char* onIcon,
                   const char* offIcon, float x) {
    Node* n = UiBuild::Centered(row, name, {x, 30}, {kSwitchDiameter, kSwitchDiameter});
    Node* base = UiBuild::Centered(n, name + "Base", {0, -10}, {kSwitchDiameter, kSwitchDiameter});
    Image* under = UiBuild::Sprite(base, "circle", UiTheme::kShadow);
    under->SetSoftness(0.3f);
    under->SetRaycastTarget(false);
    Node* face = UiBuild::Centered(n, name + "Face", {0, 0}, {kSwitchDiameter, kSwitchDiameter});
    // The one image of the switch that keeps its raycasts; the base and the icon give theirs up so
    // that they don't take the press.
    Image* background = UiBuild::Sprite(face, "circle", UiTheme::kGo);
    Node* glyph = UiBuild::Centered(face, name + "Icon", {0, 0}, {kIconSize, kIconSize});
    Image* icon = UiBuild::Sprite(glyph, onIcon, UiTheme::kWhite);
    icon->SetPreserveAspect(true);
    icon->SetRaycastTarget(false);
    // The caption hangs on the row, not on the switch node, so scaling the switch leaves it alone.
    // Its width of 196 leaves 8 units to the next caption.
    Node* label = UiBuild::Centered(row, name + "Caption", {x, -104}, {kSwitchSpacing - 8, 60});
    Text* text = UiBuild::Label(label, caption, UiTheme::kSmallSize + 4, UiTheme::kInkSoft);
    text->SetBestFit(true);  // "Vibration" shares the row with three others
    text->SetBestFitRange(UiTheme::kSmallSize - 4, UiTheme::kSmallSize + 4);

    auto* toggle = n->AddComponent<ZavoToggle>();
    toggle->SetLooks(icon, background, onIcon, UiTheme::kGo, offIcon, UiTheme::kMuted);
    // Both points are the centre, so no knob slides; the two states differ by icon and colour.
    toggle->SetKnob({0, 0}, {0, 0}, 0.4f, engine::Ease::InOutBack);
    toggle->SetPunchButton(n->AddComponent<ZavoButton>());
    return toggle;
}

// Open takes 0.32 s and overshoots its scale before settling; Close takes 0.2 s, the same as the
// panel's disappearTime. Open's last keys equal Close's first (scale 1, y 60), so closing a
// settled card starts without a jump.
void BuildAnimations(engine::ui::UiAnimator* animator, Node* card) {
    // Position keys are absolute, not offsets: the card climbs from 60 - 70 = -10 to 60. To move
    // the card, change kCardY, which its placement uses too.
    animator->AddState("Open")
        .Track(card, engine::ui::UiAnimProperty::Scale)
        .Key(0, 0.8f)
        .Key(0.32f, 1.0f, engine::Ease::OutBack, 1.8f)
        .Track(card, engine::ui::UiAnimProperty::AnchoredPosition)
        .Key(0, Vec2{0, kCardY - 70})
        .Key(0.32f, Vec2{0, kCardY}, engine::Ease::OutCubic);
    animator->AddState("Close")
        .Track(card, engine::ui::UiAnimProperty::Scale)
        .Key(0, 1.0f)
        .Key(0.2f, 0.88f, engine::Ease::InCubic)
        .Track(card, engine::ui::UiAnimProperty::AnchoredPosition)
        .Key(0, Vec2{0, kCardY})
        .Key(0.2f, Vec2{0, kCardY - 40}, engine::Ease::InCubic);
}

}  // namespace

SettingsPanel* BuildSettingsPanel(Node* canvas) {
    if (!canvas) {
        engine::Log::Error("BuildSettingsPanel: needs the canvas node to build under");
        return nullptr;
    }
    Node* root = engine::ui::CreateUiNode(canvas, "SettingsPanel");
    root->GetComponent<engine::ui::RectTransform>()->Stretch();
    // A group alpha of 0 hides the whole tree even while the root is active, so showing the panel
    // takes both activating it and raising this alpha.
    root->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0);
    auto* panel = root->AddComponent<SettingsPanel>();
    panel->appearTime = 0.2f;
    panel->disappearTime = 0.2f;
    SettingsPanel::Authored parts;

    // The dimmed game behind; a press beside the card closes the panel.
    Node* dim = engine::ui::CreateUiNode(root, "SettingsDim");
    // Stretched over the root rather than put in the safe frame, so it also dims and takes presses
    // in the screen's margins.
    dim->GetComponent<engine::ui::RectTransform>()->Stretch();
    UiBuild::Sprite(dim, "solid", engine::Color::Hex(0x1B2146, 0.55f));
    Bind(dim->AddComponent<engine::ui::Button>(), panel, &SettingsPanel::Exit);

    // The card and its note, kept whole inside the safe area of any screen.
    Node* safe = engine::ui::CreateUiNode(root, "SettingsSafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();
    Node* fit = UiBuild::Centered(safe, "SettingsFit", {0, 0}, kFitSize);
    fit->AddComponent<FitToScreen>()->size = kFitSize;

    Node* card = UiBuild::Centered(fit, "SettingsCard", {0, kCardY}, kCardSize);
    // Without an image here a press on the card's body would fall through to the dimmer and run
    // Exit, since the shadow and face take no raycasts.
    UiBuild::Sprite(card, "solid", engine::Color::Clear());  // presses on the card stay on it
    Node* shadow = UiBuild::Centered(card, "SettingsCardShadow", {0, -14}, kCardSize);
    Image* soft = UiBuild::Sprite(shadow, "panel", UiTheme::kShadow);
    soft->SetType(ImageType::Sliced);
    soft->SetSoftness(0.45f);
    soft->SetRaycastTarget(false);
    Node* face = UiBuild::Centered(card, "SettingsCardFace", {0, 0}, kCardSize);
    Image* white = UiBuild::Sprite(face, "panel", UiTheme::kPanel);
    white->SetType(ImageType::Sliced);
    white->SetRaycastTarget(false);

    // Title on a coloured ribbon across the card's top.
    Node* ribbon =
        UiBuild::Centered(card, "SettingsRibbon", {0, kCardSize.y * 0.5f - 10}, {560, 130});
    // The ribbon is centred 335 above the card's middle, so its 130 units of height straddle the
    // card's top edge at 345, from 270 to 400.
    Node* ribbonBase = UiBuild::Centered(ribbon, "SettingsRibbonBase", {0, -10}, {560, 130});
    Image* ribbonUnder =
        UiBuild::Sprite(ribbonBase, "button", Lerp(UiTheme::kSky, engine::Color::Black(), 0.28f));
    ribbonUnder->SetType(ImageType::Sliced);
    ribbonUnder->SetRaycastTarget(false);
    Node* ribbonTop =
        UiBuild::Centered(ribbon, "SettingsRibbonFace", {0, 0},
                          ribbon->GetComponent<engine::ui::RectTransform>()->sizeDelta());
    Image* ribbonFace = UiBuild::Sprite(ribbonTop, "button", UiTheme::kSky);
    ribbonFace->SetType(ImageType::Sliced);
    ribbonFace->SetRaycastTarget(false);
    Node* title = UiBuild::Centered(ribbonTop, "SettingsTitle", {0, 4}, {500, 120});
    Text* titleText = UiBuild::Label(title, "Settings", 76, UiTheme::kWhite);
    titleText->SetOutline(Lerp(UiTheme::kSky, engine::Color::Black(), 0.4f), 5);

    engine::ui::Button* close =
        MenuWidgets::RoundIconButton(card, "SettingsCloseButton", "close", 124);
    close->node()->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition(
        {kCardSize.x * 0.5f - 40, kCardSize.y * 0.5f - 40});
    Bind(close, panel, &SettingsPanel::Exit);

    Node* row = UiBuild::Centered(card, "SettingsSwitches", {0, 70}, {kCardSize.x, 320});
    parts.soundToggle =
        Switch(row, "SoundToggle", "Sound", "sound", "sound_off", -1.5f * kSwitchSpacing);
    parts.musicToggle =
        Switch(row, "MusicToggle", "Music", "music", "music_off", -0.5f * kSwitchSpacing);
    parts.vibToggle = Switch(row, "VibrationToggle", "Vibration", "vibration", "vibration_off",
                             0.5f * kSwitchSpacing);
    parts.symbolsToggle =
        Switch(row, "SymbolsToggle", "Symbols", "symbols", "symbols_off", 1.5f * kSwitchSpacing);

    // One slot under the switches: the level's restart button, or the main menu's two buttons.
    const float slotY = -kCardSize.y * 0.5f + 125;
    // The slot is at y -345 + 125 = -220, so this button's 150 units of height end 50 above the
    // card's bottom edge.
    engine::ui::Button* restart =
        MenuWidgets::PillButton(card, "SettingsRestartButton", "Restart level", "restart",
                                UiTheme::kBlush, {0, slotY}, {620, 150}, 60);
    Bind(restart, panel, &SettingsPanel::Restart);
    // This button and menuRow below occupy the same slot and are both built active, so
    // levelOpenObjects and mainSceneOpenObjects must not be shown together.
    parts.levelOpenObjects.push_back(restart->node());

    Node* menuRow = UiBuild::Centered(card, "SettingsMenuRow", {0, slotY}, {kCardSize.x, 150});
    engine::ui::Button* privacy =
        MenuWidgets::PillButton(menuRow, "SettingsPrivacyButton", "Privacy", "lock", UiTheme::kSky,
                                {-190, 0}, {340, 130}, 50);
    Bind(privacy, panel, &SettingsPanel::Privacy);
    engine::ui::Button* rating =
        MenuWidgets::PillButton(menuRow, "SettingsRatingButton", "Rate us", "star",
                                UiTheme::kGoldDeep, {190, 0}, {340, 130}, 50);
    Bind(rating, panel, &SettingsPanel::Rating);
    parts.mainSceneOpenObjects.push_back(menuRow);

    // The note the two main-menu buttons show, under the card.
    Node* note =
        UiBuild::Centered(root, "SettingsNote", {0, kCardY - kCardSize.y * 0.5f - 100}, {820, 140});
    Image* bubble = UiBuild::Sprite(note, "panel", UiTheme::kPanelTint);
    bubble->SetType(ImageType::Sliced);
    bubble->SetRaycastTarget(false);
    Node* noteLabel = UiBuild::Centered(note, "SettingsNoteText", {0, 2}, {760, 120});
    Text* noteText = UiBuild::Label(noteLabel, "", 38, UiTheme::kInk);
    noteText->SetWrap(true);
    noteText->SetBestFit(true);
    noteText->SetBestFitRange(26, 38);
    note->SetActive(false);
    parts.note = note;
    parts.noteText = noteText;

    auto* animator = root->AddComponent<engine::ui::UiAnimator>();
    BuildAnimations(animator, card);
    parts.animator = animator;

    // Comes after the last assignment to parts, so the panel is not given a half filled record.
    panel->SetAuthored(parts);
    root->SetActive(false);
    return panel;
}
