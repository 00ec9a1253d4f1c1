/*
 * Builds the node tree of the level editor's screen and keeps it in step with a LevelEditor.
 * BuildLevelEditorPanel creates the frame, board, header and tools, then hands two components on
 * the frame their pointers. Button presses go straight to the editor through lambdas, which change
 * no widget themselves. The new state comes back through EditorPanelView, which compares the
 * editor's version in the late update and rewrites its texts, colours and visibility.
 * EditorArrangement works apart from that, placing the three areas again when the frame's size
 * changes.
 */
#include "game/ui/authoring/LevelEditorPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "game/ui/UiBuild.h"
#include "game/ui/UiTheme.h"
#include "game/ui/authoring/AuthoringView.h"
#include "game/ui/authoring/AuthoringWidgets.h"
#include "game/ui/authoring/LevelEditor.h"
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
using UiBuild::At;
using UiBuild::Label;

constexpr Vec2 kHeaderSize{1080, 250};
constexpr Vec2 kToolsSize{1080, 950};
constexpr Color kWarn = Color::Hex(0xF29B1D);

// The switch has no default, so a compiler can warn when a verdict is added. Unknown leaves the
// switch and takes the amber return at the end, as would a value outside the enumeration.
Color VerdictColour(rules::Verdict kind) {
    switch (kind) {
        case rules::Verdict::Winnable:
            return UiTheme::kGo;
        case rules::Verdict::Unwinnable:
            return UiTheme::kBlush;
        case rules::Verdict::Unknown:
            break;
    }
    return kWarn;
}

// Accepts both kinds of slash, so "levels/a\\b.json" gives "b.json". A path without a slash comes
// back whole, and one that ends in a slash gives an empty name.
std::string FileName(const std::string& path) {
    const size_t slash = path.find_last_of("/\\");
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Callers count y downwards from the parent's top edge, while the rect transform counts upwards,
// hence the minus sign. Anchor and pivot both sit in the top left corner, so scaling leaves that
// corner where it was placed. Size is given before scaling: a 1080 wide node at scale 0.9 covers
// 972.
Node* Place(Node* node, Vec2 topLeft, Vec2 size, float scale) {
    node->GetComponent<RectTransform>()->Place({0, 1}, {0, 1}, {topLeft.x, -topLeft.y}, size);
    node->SetLocalScale({scale, scale, 1});
    return node;
}

// Portrait: header on top, tools at the bottom, the board between. Wide: header and tools in a
// column on the right, the board on the left. Both scaled down when the screen is too small.
class EditorArrangement : public engine::Component {
public:
    // All three areas must be set before the first update, because the layout uses them without a
    // null check.
    Node* header = nullptr;
    Node* tools = nullptr;
    Node* board = nullptr;

    // In the update, before the camera frames the board in the late update.
    void OnUpdate() override {
        // Laid out now rather than at the frame's UI phase, so the board is in place (and the
        // camera framed on it) from the editor's first frame.
        if (auto* canvas = node()->GetComponentInParent<engine::ui::Canvas>())
            canvas->Rebuild(engine::Screen::width(), engine::Screen::height());
        // Read only after the rebuild above, so that the size compared and used below is this
        // frame's and not the last one's.
        const auto* frame = node()->GetComponent<RectTransform>();
        const engine::ui::Rect r = frame->rect();
        // Only width and height count. While they stay the same the three areas keep their places,
        // and the work ends here on most frames.
        if (r.width == laidOut.width && r.height == laidOut.height) return;
        laidOut = r;
        const float column = kHeaderSize.y + kToolsSize.y;
        // The frame must be more than a tenth wider than it is high to count as wide, so a square
        // or nearly square one still takes the stacked layout.
        if (r.width > r.height * 1.1f) {
            // The scale is the tightest of three limits: never enlarged, the column fits the
            // height, and the column takes at most 55% of the width. At 1920 by 1080 these are 1,
            // 1080 / 1200 = 0.9 and 1056 / 1080 = 0.98, so 0.9 wins. The column is then 972 wide
            // and the board gets the remaining 948.
            const float s = std::min({1.0f, r.height / column, r.width * 0.55f / kToolsSize.x});
            const float w = kToolsSize.x * s;
            // Centres the column vertically when the width, or the cap of 1, sets the scale and
            // height is left over.
            const float top = (r.height - column * s) * 0.5f;
            Place(header, {r.width - w, top}, kHeaderSize, s);
            Place(tools, {r.width - w, top + kHeaderSize.y * s}, kToolsSize, s);
            // The board takes its size from the leftover space and stays at scale 1, unlike the
            // header and tools, which keep their design size and are scaled.
            Place(board, {0, 0}, {r.width - w, r.height}, 1);
        } else {
            // Header and tools together may take at most 62% of the height, which leaves the board
            // at least 38%. At 1080 by 2400 the limits are 1, 1 and 1488 / 1200 = 1.24, so the
            // scale is 1: the header ends at 250, the tools start at 1450 and the board gets the
            // 1200 between them.
            const float s = std::min({1.0f, r.width / kToolsSize.x, r.height * 0.62f / column});
            const float x = (r.width - kToolsSize.x * s) * 0.5f;
            Place(header, {x, 0}, kHeaderSize, s);
            Place(tools, {x, r.height - kToolsSize.y * s}, kToolsSize, s);
            const float boardTop = kHeaderSize.y * s;
            Place(board, {0, boardTop}, {r.width, r.height - column * s}, 1);
        }
    }

private:
    // No laid out frame has a negative size, so the first update always differs from this and
    // places the areas.
    engine::ui::Rect laidOut{0, 0, -1, -1};
};

// Redraws the panel from the editor when its version moves on.
class EditorPanelView : public engine::Component {
public:
    // While this is null the view does nothing. Once it is set, every widget pointer below must be
    // set too, since Refresh follows them unchecked. The Build functions fill them while the
    // screen is made.
    LevelEditor* editor = nullptr;
    Text* file = nullptr;
    // One slot for each possible stage, not for each stage the level has now. Refresh hides the
    // spare ones.
    std::array<engine::ui::Button*, LevelEditor::kMaxStages> tabs{};
    Text* verdict = nullptr;
    Text* figures = nullptr;
    Image* verdictBadge = nullptr;
    Image* verdictGlyph = nullptr;
    Text* verdictMark = nullptr;
    std::array<Node*, Palette::kPieceCount> swatchMarks{};
    Text* pillar = nullptr;
    Text* limit = nullptr;
    Text* status = nullptr;
    Image* statusPill = nullptr;
    Text* hint = nullptr;

    // Running in the late update lets changes made during the frame's updates show in the same
    // frame. Several changes in one frame cost a single redraw, because only the latest version
    // number is compared.
    void OnLateUpdate() override {
        if (!editor || editor->version() == shown) return;
        shown = editor->version();
        Refresh();
    }

private:
    // Rewrites everything from the editor's current state rather than tracking what changed, so
    // any edit that moves the version on is enough to bring the whole panel up to date.
    void Refresh() {
        file->SetText(FileName(editor->file()) +
                      (editor->unsaved() ? "  \xE2\x80\xA2  unsaved" : ""));
        for (int i = 0; i < LevelEditor::kMaxStages; ++i) {
            engine::ui::Button* tab = tabs[static_cast<size_t>(i)];
            tab->node()->SetActive(i < editor->stageCount());
            // A tab has a separate backing node, a sibling named after it with "Base" added. It
            // must be switched along with the tab, or an empty button base would stay visible for
            // a stage that does not exist.
            tab->node()
                ->parent()
                ->Find(tab->node()->name() + "Base")
                ->SetActive(i < editor->stageCount());
            const bool current = i == editor->stage();
            tab->node()->GetComponent<Image>()->SetColor(current ? UiTheme::kSky
                                                                 : UiTheme::kPanelTint);
            // A button may come without a caption, so the result is tested. The selected tab gets
            // white text with a dark outline of 2.5; the others get plain ink and an outline of 0,
            // which also clears the one left from an earlier selection.
            if (Text* caption = AuthoringWidgets::Caption(tab)) {
                caption->SetColor(current ? UiTheme::kWhite : UiTheme::kInk);
                caption->SetOutline(
                    current ? Lerp(UiTheme::kSky, Color::Black(), 0.35f) : UiTheme::kPanelTint,
                    current ? 2.5f : 0);
            }
        }

        const AuthoringReport& report = editor->report();
        // While a check is running only the verdict line changes. The figures and the badge are
        // left as they were until the new report is in.
        if (editor->reportPending()) {
            verdict->SetText("checking\xE2\x80\xA6");
            verdict->SetColor(UiTheme::kInkSoft);
        } else {
            verdict->SetText(report.verdict);
            verdict->SetColor(Lerp(VerdictColour(report.kind), UiTheme::kInk, 0.35f));
            // The same text node serves both cases: the difficulty figures for a winnable stage,
            // and the reason for any other verdict.
            figures->SetText(report.kind == rules::Verdict::Winnable ? report.figures
                                                                     : report.reason);
            verdictBadge->SetColor(VerdictColour(report.kind));
            // Unknown is given the "close" sprite here as well, but it is not seen: the next two
            // lines show either the glyph or the question mark, never both.
            verdictGlyph->SetSprite(report.kind == rules::Verdict::Winnable ? "check" : "close");
            verdictGlyph->node()->SetActive(report.kind != rules::Verdict::Unknown);
            verdictMark->node()->SetActive(report.kind == rules::Verdict::Unknown);
        }

        // Colour values run one ahead of the palette index, so swatch 0 is marked when the
        // editor's colour has the value 1. BuildPalette uses the same offset, and the two must
        // change together.
        for (int i = 0; i < Palette::kPieceCount; ++i)
            swatchMarks[static_cast<size_t>(i)]->SetActive(static_cast<int>(editor->colour()) ==
                                                           i + 1);

        const LevelCreatorBaseObject* selected = editor->selected();
        const int count = static_cast<int>(editor->pillars().size());
        // Having no selection is a normal state. The line then tells the user what to do next,
        // with the plural matched to the count ("1 pillar", "3 pillars"), and the limit shows a
        // dash.
        if (!selected) {
            pillar->SetText(count == 0
                                ? "No pillars on this stage yet: Add pillar"
                                : std::to_string(count) + (count == 1 ? " pillar" : " pillars") +
                                      ": tap one to select it");
            limit->SetText("-");
        } else {
            const int rings = selected->ringCount();
            // selectedIndex() counts from zero, so index 0 of 4 pillars reads "Pillar 1 of 4".
            pillar->SetText("Pillar " + std::to_string(editor->selectedIndex() + 1) + " of " +
                            std::to_string(count) + "  \xE2\x80\xA2  " + std::to_string(rings) +
                            (rings == 1 ? " ring" : " rings") + "  \xE2\x80\xA2  holds " +
                            std::to_string(selected->WrittenLimit()));
            // A PillarLimit of -1 means no limit was set by hand and shows as "auto". The line
            // above still gives a number in that case, taken from WrittenLimit().
            limit->SetText(selected->PillarLimit == -1 ? "auto"
                                                       : std::to_string(selected->PillarLimit));
        }

        const LevelData& level = editor->level();
        std::string hintLine = level.InfoText.empty() ? "No hint text" : "Hint: " + level.InfoText;
        if (!level.SpecialTemplate.name.empty())
            hintLine += "  \xE2\x80\xA2  " + level.SpecialTemplate.name;
        hint->SetText(hintLine);
        status->SetText(editor->status());
        const Color pill = editor->statusKind() == LevelEditor::StatusKind::Problem
                               ? UiTheme::kBlush
                           : editor->statusKind() == LevelEditor::StatusKind::Done ? UiTheme::kGo
                                                                                   : UiTheme::kInk;
        // Keeps the chosen colour but sets the alpha to 0.88, so the board shows faintly through
        // the pill.
        statusPill->SetColor({pill.r, pill.g, pill.b, 0.88f});
    }

    unsigned shown = ~0u;
};

// Stores the file label and the stage tabs in the view. The button lambdas hold the bare editor
// pointer, so the editor must outlive these buttons; the same goes for the other Build functions
// that take it.
void BuildHeader(Node* header, LevelEditor* editor, EditorPanelView* view) {
    Node* card = UiBuild::Panel(header, "AuthorHeaderCard", {20, 16}, {1040, 226}, UiTheme::kPanel);
    Node* title = At(card, "AuthorTitle", {30, 12}, {520, 80});
    Label(title, "Level editor", 58, UiTheme::kInk, TextAlignment::MiddleLeft);
    Node* file = At(card, "AuthorFile", {30, 84}, {520, 44});
    view->file = Label(file, "", 30, UiTheme::kInkSoft, TextAlignment::MiddleLeft);
    AuthoringWidgets::Button(card, "AuthorLoad", "Load", "restart", UiTheme::kSky, {570, 18},
                             {220, 100}, [editor] { editor->Load(); });
    AuthoringWidgets::Button(card, "AuthorSave", "Save", "check", UiTheme::kGo, {806, 18},
                             {214, 100}, [editor] { editor->Save(); });
    Node* stages = At(card, "AuthorStagesCaption", {30, 136}, {130, 80});
    Label(stages, "Stage", 34, UiTheme::kInkSoft, TextAlignment::MiddleLeft);
    // Makes every possible tab up front, so adding or removing a stage only changes visibility.
    // Names and captions count from one, the editor from zero: i = 2 gives AuthorStage3 at x =
    // 374, which selects stage 2.
    for (int i = 0; i < LevelEditor::kMaxStages; ++i) {
        const std::string name = "AuthorStage" + std::to_string(i + 1);
        view->tabs[static_cast<size_t>(i)] = AuthoringWidgets::Button(
            card, name, std::to_string(i + 1), nullptr, UiTheme::kPanelTint,
            {150 + i * 112.0f, 136}, {100, 76}, [editor, i] { editor->SelectStage(i); });
    }
    AuthoringWidgets::Button(card, "AuthorAddStage", "+", nullptr, UiTheme::kSky, {834, 136},
                             {88, 76}, [editor] { editor->AddStage(); });
    AuthoringWidgets::Button(card, "AuthorRemoveStage", "", "close", UiTheme::kBlush, {932, 136},
                             {88, 76}, [editor] { editor->RemoveStage(); });
}

// Takes no editor, as nothing here can be pressed. The glyph and the question mark share the
// badge's centre, and Refresh decides which one is visible.
void BuildVerdict(Node* tools, EditorPanelView* view) {
    Node* card = UiBuild::Panel(tools, "AuthorVerdictCard", {20, 0}, {1040, 250}, UiTheme::kPanel);
    Node* badge = At(card, "AuthorVerdictBadge", {26, 30}, {96, 96});
    view->verdictBadge = UiBuild::Sprite(badge, "circle", UiTheme::kMuted);
    Node* glyph = UiBuild::Centered(badge, "AuthorVerdictGlyph", {0, 0}, {56, 56});
    view->verdictGlyph = UiBuild::Sprite(glyph, "check", UiTheme::kWhite);
    view->verdictGlyph->SetRaycastTarget(false);
    Node* mark = UiBuild::Centered(badge, "AuthorVerdictMark", {0, 4}, {80, 80});
    view->verdictMark = Label(mark, "?", 64, UiTheme::kWhite);
    Node* verdict = At(card, "AuthorVerdict", {146, 18}, {870, 84});
    view->verdict = Label(verdict, "", 52, UiTheme::kInk, TextAlignment::MiddleLeft);
    // Verdict texts differ in length, so the size may drop from 52 to 30 to fit the box.
    view->verdict->SetBestFit(true);
    view->verdict->SetBestFitRange(30, 52);
    Node* figures = At(card, "AuthorFigures", {146, 104}, {870, 130});
    view->figures = Label(figures, "", 31, UiTheme::kInkSoft, TextAlignment::UpperLeft);
    view->figures->SetWrap(true);
    view->figures->SetBestFit(true);
    view->figures->SetBestFitRange(20, 31);
}

// Lays out one swatch per palette colour in columns of 144. Only the swatch itself carries a
// button; the ring, shadow and hole ignore raycasts so that they cannot take its taps.
void BuildPalette(Node* tools, LevelEditor* editor, EditorPanelView* view) {
    AuthoringWidgets::Heading(tools, "AuthorColourHeading", "Ring colour: tap one, then pillars",
                              {44, 266}, 900);
    for (int i = 0; i < Palette::kPieceCount; ++i) {
        const std::string name = std::string("AuthorColour") + Palette::kPieceNames[i];
        const Vec2 at{40 + i * 144.0f, 318};
        // The selection ring is 24 larger than the swatch, so moving it 12 left and 12 up gives
        // both the same centre.
        Node* mark = At(tools, name + "Mark", {at.x - 12, at.y - 12}, {144, 144});
        UiBuild::Sprite(mark, "ring", UiTheme::kInk)->SetRaycastTarget(false);
        view->swatchMarks[static_cast<size_t>(i)] = mark;
        Node* shadow = At(tools, name + "Shadow", {at.x, at.y + 8}, {120, 120});
        UiBuild::Sprite(shadow, "circle", Lerp(Palette::kPieces[i], Color::Black(), 0.3f))
            ->SetRaycastTarget(false);
        Node* swatch = At(tools, name, at, {120, 120});
        UiBuild::Sprite(swatch, "circle", Palette::kPieces[i]);
        // The palette has no entry for value 0, hence the added one: palette index 0 chooses the
        // ObjectType with value 1.
        const auto colour = static_cast<ObjectType>(i + 1);
        swatch->AddComponent<engine::ui::Button>()->AddListener(
            [editor, colour] { editor->ChooseColour(colour); });
        Node* hole = UiBuild::Centered(swatch, name + "Hole", {0, 0}, {40, 40});
        UiBuild::Sprite(hole, "circle", {1, 1, 1, 0.85f})->SetRaycastTarget(false);
    }
}

void BuildPillarTools(Node* tools, LevelEditor* editor, EditorPanelView* view) {
    Node* card = UiBuild::Panel(tools, "AuthorPillarCard", {20, 476}, {1040, 330}, UiTheme::kPanel);
    Node* info = At(card, "AuthorPillar", {30, 12}, {980, 56});
    view->pillar = Label(info, "", 34, UiTheme::kInk, TextAlignment::MiddleLeft);
    view->pillar->SetBestFit(true);
    view->pillar->SetBestFitRange(22, 34);

    Node* limitCaption = At(card, "AuthorLimitCaption", {26, 76}, {100, 110});
    Label(limitCaption, "Limit", 32, UiTheme::kInkSoft, TextAlignment::MiddleLeft);
    AuthoringWidgets::Button(card, "AuthorLimitDown", "-", nullptr, UiTheme::kSky, {120, 76},
                             {110, 110}, [editor] { editor->ChangeLimit(-1); });
    Node* value = At(card, "AuthorLimit", {236, 76}, {130, 110});
    view->limit = Label(value, "auto", 44, UiTheme::kInk);
    AuthoringWidgets::Button(card, "AuthorLimitUp", "+", nullptr, UiTheme::kSky, {372, 76},
                             {110, 110}, [editor] { editor->ChangeLimit(+1); });

    // Ties each arrow button to its picture and its move. The icon is used unturned for right, so
    // the angles turn it to left, up for +z and down for -z.
    struct Nudge {
        const char* name;
        float angle;
        engine::Vec3 delta;
    } nudges[] = {{"AuthorMoveLeft", 180, {-LevelEditor::kNudge, 0, 0}},
                  {"AuthorMoveRight", 0, {LevelEditor::kNudge, 0, 0}},
                  {"AuthorMoveBack", 90, {0, 0, LevelEditor::kNudge}},
                  {"AuthorMoveFront", -90, {0, 0, -LevelEditor::kNudge}}};
    // The count must match the number of rows in the table above.
    for (int i = 0; i < 4; ++i) {
        const Nudge& n = nudges[i];
        // The lambda needs its own copy. The table is local to this function and is gone by the
        // time a button is pressed.
        const engine::Vec3 delta = n.delta;
        engine::ui::Button* b = AuthoringWidgets::Button(
            card, n.name, "", "arrow", UiTheme::kInkSoft, {530 + i * 122.0f, 76}, {110, 110},
            [editor, delta] { editor->MovePillar(delta); });
        // The arrow picture is a child named after the button with "Icon" added. Only that child
        // is turned, so the button's own shape stays upright.
        b->node()->Find(std::string(n.name) + "Icon")->SetLocalEulerAngles({0, 0, n.angle});
    }

    AuthoringWidgets::Button(card, "AuthorRemoveRing", "Remove ring", nullptr, UiTheme::kGoldDeep,
                             {26, 206}, {316, 104}, [editor] { editor->RemoveRing(); });
    AuthoringWidgets::Button(card, "AuthorResetPillar", "Empty pillar", nullptr, UiTheme::kGoldDeep,
                             {362, 206}, {316, 104}, [editor] { editor->ResetPillar(); });
    AuthoringWidgets::Button(card, "AuthorRemovePillar", "Delete pillar", nullptr, UiTheme::kBlush,
                             {698, 206}, {316, 104}, [editor] { editor->RemovePillar(); });
}

// Needs no view, because nothing in this row is redrawn later. The row starts at 826, 20 below the
// pillar card, and ends at 938, inside the tools' height of 950.
void BuildActions(Node* tools, LevelEditor* editor) {
    AuthoringWidgets::Button(tools, "AuthorAddPillar", "Add pillar", "star", UiTheme::kSky,
                             {20, 826}, {330, 112}, [editor] { editor->AddPillar(); });
    AuthoringWidgets::Button(tools, "AuthorClearAll", "Clear all", "restart", UiTheme::kBlush,
                             {366, 826}, {300, 112}, [editor] { editor->ClearAll(); });
    AuthoringWidgets::Button(tools, "AuthorPlayTest", "Play test", "arrow", UiTheme::kGo,
                             {682, 826}, {378, 112}, [editor] { editor->StartPlayTest(); });
}

}  // namespace

Node* BuildLevelEditorPanel(Node* canvasNode, LevelEditor* editor) {
    Node* safe = engine::ui::CreateUiNode(canvasNode, "AuthorSafeFrame");
    safe->AddComponent<engine::ui::SafeAreaFitter>();

    // The size is provisional, like the zero positions of the header and tools below.
    // EditorArrangement sets the real ones in its first update.
    Node* board = At(safe, "AuthorBoard", {0, 0}, {1080, 800});
    // Fully transparent, so it adds nothing to the picture, but as an image over the whole board
    // it gives taps something to hit for BoardTouch.
    auto* catcher = UiBuild::Sprite(board, "solid", {1, 1, 1, 0});
    (void)catcher;
    board->AddComponent<BoardTouch>()->editor = editor;
    Node* statusNode = engine::ui::CreateUiNode(board, "AuthorStatusPill");
    // Anchored to the middle of the board's bottom edge and 24 above it. As a child of the board
    // it follows each new layout by itself.
    statusNode->GetComponent<RectTransform>()->Place({0.5f, 0}, {0.5f, 0}, {0, 24}, {960, 86});
    Image* pill = UiBuild::Sprite(statusNode, "button", UiTheme::kInk);
    pill->SetType(ImageType::Sliced);
    pill->SetBorderScale(0.6f);
    // The pill lies over the board, so it must let taps through to the board beneath. The hint's
    // backing does the same.
    pill->SetRaycastTarget(false);
    Node* statusText = UiBuild::Centered(statusNode, "AuthorStatus", {0, 0}, {920, 80});
    // The level's hint line, as the player reads it; the editor keeps it as the file has it.
    Node* hintNode = engine::ui::CreateUiNode(board, "AuthorHint");
    hintNode->GetComponent<RectTransform>()->Place({0.5f, 1}, {0.5f, 1}, {0, -28}, {960, 96});
    Image* hintBack = UiBuild::Sprite(hintNode, "button", {1, 1, 1, 0.72f});
    hintBack->SetType(ImageType::Sliced);
    hintBack->SetBorderScale(0.6f);
    hintBack->SetRaycastTarget(false);
    Node* hintText = UiBuild::Centered(hintNode, "AuthorInfoText", {0, 0}, {910, 84});

    Node* header = At(safe, "AuthorHeader", {0, 0}, kHeaderSize);
    Node* tools = At(safe, "AuthorTools", {0, 0}, kToolsSize);
    auto* arrangement = safe->AddComponent<EditorArrangement>();
    arrangement->header = header;
    arrangement->tools = tools;
    arrangement->board = board;

    // Sits on the same node as the arrangement. The order of the assignments and Build calls below
    // does not matter, as long as all are done before the view's first late update.
    auto* view = safe->AddComponent<EditorPanelView>();
    view->editor = editor;
    view->status = Label(statusText, "", 32, UiTheme::kWhite);
    view->status->SetBestFit(true);
    view->status->SetBestFitRange(20, 32);
    view->statusPill = pill;
    view->hint = Label(hintText, "", 30, UiTheme::kInk);
    view->hint->SetWrap(true);
    view->hint->SetBestFit(true);
    view->hint->SetBestFitRange(18, 30);
    BuildHeader(header, editor, view);
    BuildVerdict(tools, view);
    BuildPalette(tools, editor, view);
    BuildPillarTools(tools, editor, view);
    BuildActions(tools, editor);
    // The caller gets the board and not the frame, since that is where the stage is drawn.
    return board;
}
