// Widgets that act on a click: a button raising a bus event and a link opening a web page.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/platform/UrlOpener.h"
#include "engine/storage/MemoryStore.h"
#include "engine/ui/Button.h"
#include "game/app/EditorGameSettings.h"
#include "game/app/GamePrefs.h"
#include "game/app/MainManager.h"
#include "game/events/Callback.h"
#include "game/events/EventManager.h"
#include "game/ui/widgets/ButtonClickAndEventCall.h"
#include "game/ui/widgets/OpenWebPage.h"
#include "tests/game/ui/HubSceneSupport.h"
#include "tests/game/ui/WidgetTestSupport.h"

namespace widgets_test {
namespace {

using Zavo::Managers::MainManager;
using Zavo::Managers::Events::Callback;
using Zavo::Managers::Events::EventArgs;

// The hub (with its bus) in a manager scene beside the canvas.
class EventButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Building the scene fills in `hub`, and the frame after it lets the hub start, so both
        // must come before anything registers on the bus.
        ui_test::LoadHubScene(settings, hub);
        Frames(1);
        ASSERT_NE(hub, nullptr);
        ASSERT_NE(hub->EventManager(), nullptr);
    }
    void TearDown() override {
        WidgetTest::TearDown();
        // LoadHubScene resets the start-up state before it builds; doing so again here keeps this
        // hub's state from reaching the tests that follow.
        MainManager::ResetStartupForTests();
    }
    // Counts raises of `type` and the payloads they carried.
    void Listen(EventTypes type) {
        // The handler outlives this call, so it captures `type` by value.
        hub->EventManager()->Register(
            type, Callback<EventArgs>::Keyed(this, "Heard", [this, type](EventArgs* args) {
                // Listeners for different types append to the same list, which therefore keeps the
                // order of raises across types.
                heard.push_back(type);
                // Only the pointer is kept, to be compared with null; nothing reads through it
                // after the raise.
                payloads.push_back(args);
            }));
    }

    // The hub is given the address of this object, so it has to outlast the hub's scene; as a
    // fixture member it lives until after TearDown.
    EditorGameSettings settings;
    // Points at a component that belongs to its node in the manager scene, so the fixture must not
    // delete it.
    MainManager* hub = nullptr;
    std::vector<EventTypes> heard;
    std::vector<EventArgs*> payloads;
};

TEST_F(EventButtonTest, AClickRaisesTheConfiguredEventWithoutPayload) {
    Node* settingsButton = nullptr;
    Node* playButton = nullptr;
    // The buttons are 600 apart and 200 wide, so a tap on one cannot land on the other.
    LoadCanvas([&](Node* root) {
        settingsButton = ImageBox(root, "SettingsButton", {-300, 0}, {200, 120});
        settingsButton->AddComponent<engine::ui::Button>();
        settingsButton->AddComponent<ButtonClickAndEventCall>()->ButtonClickCallEvent =
            EventTypes::SettingsPanelOpenCall;
        playButton = ImageBox(root, "PlayButton", {300, 0}, {200, 120});
        playButton->AddComponent<engine::ui::Button>();
        playButton->AddComponent<ButtonClickAndEventCall>()->ButtonClickCallEvent =
            EventTypes::PlayButtonClick;
    });
    // Both types are heard during all the taps, so a button raising the other's event would show
    // up in the list.
    Listen(EventTypes::SettingsPanelOpenCall);
    Listen(EventTypes::PlayButtonClick);

    TapOn(settingsButton);
    TapOn(playButton);
    TapOn(settingsButton);
    EXPECT_EQ(heard, (std::vector<EventTypes>{EventTypes::SettingsPanelOpenCall,
                                              EventTypes::PlayButtonClick,
                                              EventTypes::SettingsPanelOpenCall}));
    EXPECT_EQ(payloads, (std::vector<EventArgs*>(3, nullptr)));
}

class OpenWebPageTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        auto owned = std::make_unique<engine::UrlRecorder>();
        // Taken before the move: from the next line on UrlOpener holds the recorder, and this
        // pointer is only for looking at it.
        recorder = owned.get();
        engine::UrlOpener::SetOutput(std::move(owned));
        LoadCanvas([&](Node* root) {
            node = ImageBox(root, "PrivacyLink", {0, 0}, {400, 120});
            node->AddComponent<engine::ui::Button>();
            link = node->AddComponent<OpenWebPage>();
        });
    }
    void TearDown() override {
        // Takes the recorder away so that later tests do not write to it; `recorder` must not be
        // used after this.
        engine::UrlOpener::SetOutput(nullptr);
        WidgetTest::TearDown();
    }
    Node* node = nullptr;
    OpenWebPage* link = nullptr;
    engine::UrlRecorder* recorder = nullptr;
};

TEST_F(OpenWebPageTest, AClickOpensAnHttpsAddress) {
    ErrorLines errors;
    link->url = "https://example.com/privacy";
    TapOn(node);
    EXPECT_EQ(recorder->count(), 1u);
    EXPECT_EQ(recorder->last(), "https://example.com/privacy");
    EXPECT_TRUE(errors.lines.empty());
}

TEST_F(OpenWebPageTest, RefusesAnythingButPlainWebAddressesWithOneLineEach) {
    // Covers two schemes other than web ones, web addresses with a space or a semicolon, an empty
    // address and one without a scheme.
    for (const char* url : {"file:///etc/passwd", "javascript:alert(1)",
                            "https://x.example/a;rm -rf /", "http://a b", "", "privacy.html"}) {
        SCOPED_TRACE(url);
        ErrorLines errors;
        link->url = url;
        // Calls the handler directly, leaving out the touch and button path that the case above
        // goes through.
        link->OnPointerClick();
        // The recorder is shared by the whole loop, so 0 means that none of the addresses so far
        // was opened.
        EXPECT_EQ(recorder->count(), 0u);
        // `errors` is new for each address, so the single line belongs to this one. It must exist
        // before the next check indexes it.
        ASSERT_EQ(errors.lines.size(), 1u);
        // The line names both component and node, which leads a reader of the log to the link with
        // the bad address.
        EXPECT_NE(errors.lines[0].find("OpenWebPage on 'PrivacyLink'"), std::string::npos)
            << errors.lines[0];
    }
}

}  // namespace
}  // namespace widgets_test
