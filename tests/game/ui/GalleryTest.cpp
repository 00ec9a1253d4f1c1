// The UI gallery through the real headless game: what a script sees of it, taps on its widgets,
// the safe area, and its picture against the committed reference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "engine/render/Image.h"
#include "tests/game/automation/HeadlessRun.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#include <stb_image.h>

namespace automation::test {
namespace {

class GalleryTest : public ::testing::Test {
protected:
    // Options common to all cases; `state` asks for the JSON line that UiByName reads from the end
    // of the output.
    AutomationOptions GalleryOptions() {
        AutomationOptions o;
        o.headless = true;
        o.gallery = true;
        o.state = true;
        return o;
    }
    // The state line's UI entries by name.
    static nlohmann::json UiByName(const std::string& line) {
        // Malformed JSON or a missing field throws here, which gtest reports as a failure of the
        // case.
        nlohmann::json state = nlohmann::json::parse(line);
        nlohmann::json byName = nlohmann::json::object();
        // Entries are keyed by name alone, so if two share a name the later one replaces the
        // earlier.
        for (const auto& entry : state.at("ui")) byName[entry.at("name").get<std::string>()] = entry;
        return byName;
    }
};

TEST_F(GalleryTest, ShowsEveryKindOfElementToScripts) {
    HeadlessRun run = RunHeadless(GalleryOptions(), "wait 0.1\n");
    // Checked first because a failed run may have no state line to parse; its error text is
    // printed instead.
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json ui = UiByName(LastLine(run.out));
    EXPECT_EQ(ui.at("GalleryTitle").at("kind"), "text");
    EXPECT_EQ(ui.at("GalleryTitle").at("text"), "Ringmerge UI 0123456789");
    EXPECT_EQ(ui.at("GalleryButton").at("kind"), "button");
    EXPECT_EQ(ui.at("GalleryButton").at("interactable"), true);
    EXPECT_EQ(ui.at("GalleryDisabledButton").at("interactable"), false);
    EXPECT_EQ(ui.at("GalleryToggleOn").at("on"), true);
    EXPECT_EQ(ui.at("GalleryToggleOff").at("on"), false);
    EXPECT_EQ(ui.at("GallerySlider").at("kind"), "slider");
    // Compared with a tolerance, since 0.3 has no exact binary form.
    EXPECT_NEAR(ui.at("GallerySlider").at("value").get<double>(), 0.3, 1e-6);
    EXPECT_EQ(ui.at("GalleryFillR75").at("kind"), "image");
    EXPECT_EQ(ui.at("GalleryPanel0").at("kind"), "image");
    // Rectangles are screen pixels: the title spans most of the 1080-wide screen near its top.
    const auto rect = ui.at("GalleryTitle").at("rect");
    // The rectangle is x, y, width, height with y growing upwards, so y + height is the title's
    // top edge: above 1700 on a screen 1920 high.
    EXPECT_GT(rect[2].get<double>(), 800);
    EXPECT_GT(rect[1].get<double>() + rect[3].get<double>(), 1700);
    EXPECT_EQ(run.err, "");
}

TEST_F(GalleryTest, TapsReachTheWidgetsByName) {
    // Each toggle should flip once. The button starts the coin burst, and the two seconds give its
    // coins time to arrive before the state is printed.
    HeadlessRun run = RunHeadless(GalleryOptions(),
                                  "tap @ui:GalleryToggleOff\n"
                                  "tap @ui:GalleryToggleOn\n"
                                  "tap @ui:GalleryDisabledButton\n"
                                  "tap @ui:GalleryButton\n"
                                  "wait 2\n");
    // Code 0 also shows that tapping the disabled button does not stop the script.
    ASSERT_EQ(run.code, 0) << run.err;
    const nlohmann::json ui = UiByName(LastLine(run.out));
    EXPECT_EQ(ui.at("GalleryToggleOff").at("on"), true);
    EXPECT_EQ(ui.at("GalleryToggleOn").at("on"), false);
    // Every coin of the burst flew to the counter and was counted in.
    EXPECT_EQ(ui.at("GalleryCoins").at("text"), "10");
}

TEST_F(GalleryTest, UnknownOrHiddenNamesStopTheScriptAtTheirLine) {
    // The unknown name is on the script's second line, which is the 2 expected in the message.
    HeadlessRun run = RunHeadless(GalleryOptions(), "wait 0.1\ntap @ui:NoSuchButton\n");
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.err.find("demo:2: no visible UI node 'NoSuchButton'"), std::string::npos) << run.err;
}

TEST_F(GalleryTest, KeepsInsideTheSafeArea) {
    AutomationOptions o = GalleryOptions();
    o.safeTop = 300;
    o.safeBottom = 200;
    HeadlessRun run = RunHeadless(o, "wait 0.1\n");
    ASSERT_EQ(run.code, 0) << run.err;
    const auto title = UiByName(LastLine(run.out)).at("GalleryTitle").at("rect");
    // The title's top edge may reach 1620 plus half a pixel for rounding. Without insets it lies
    // above 1700, so the title must really have moved down.
    EXPECT_LE(title[1].get<double>() + title[3].get<double>(), 1920 - 300 + 0.5);
}

// The picture: compared with a committed reference, so a broken atlas, shader or layout fails.
// RINGMERGE_UPDATE_REFERENCE=1 rewrites the reference from this run.
TEST_F(GalleryTest, LooksLikeTheReference) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "ringmerge-gallery";
    std::filesystem::create_directories(dir);
    const std::string shot = (dir / "gallery.png").string();
    AutomationOptions o = GalleryOptions();
    // The reference's file name carries this size, so the two must change together.
    o.width = 540;
    o.height = 960;
    o.screenshot = shot;
    HeadlessRun run = RunHeadless(o, "wait 0.1\n");
    ASSERT_EQ(run.code, 0) << run.err;

    const char* root = std::getenv("RINGMERGE_ROOT");
    // Stops here when the variable is not set, as a path cannot be built from a null pointer.
    ASSERT_NE(root, nullptr);
    const std::filesystem::path reference =
        std::filesystem::path(root) / "tests/game/ui/reference/gallery-540x960.png";
    // Only a value starting with 1 counts. After the copy the picture is compared with itself, so
    // of the pixel checks only those on the title can still fail.
    if (const char* update = std::getenv("RINGMERGE_UPDATE_REFERENCE"); update && *update == '1')
        std::filesystem::copy_file(shot, reference, std::filesystem::copy_options::overwrite_existing);

    int w = 0, h = 0, wr = 0, hr = 0, n = 0;
    // The final 3 makes the decoder give RGB whatever the file holds, so both buffers have three
    // bytes per pixel; `n` receives the file's own channel count and is not used.
    stbi_uc* got = stbi_load(shot.c_str(), &w, &h, &n, 3);
    stbi_uc* want = stbi_load(reference.string().c_str(), &wr, &hr, &n, 3);
    ASSERT_NE(got, nullptr);
    ASSERT_NE(want, nullptr) << "no reference at " << reference;
    // One index runs over both buffers below, so different sizes would read past the end of the
    // smaller.
    ASSERT_EQ(w, wr);
    ASSERT_EQ(h, hr);
    double total = 0;
    size_t far = 0;
    // Counts channels, not pixels: 540 * 960 * 3 = 1,555,200. The cast comes first so that the
    // product is worked out in size_t.
    const size_t count = static_cast<size_t>(w) * h * 3;
    for (size_t i = 0; i < count; ++i) {
        const int d = std::abs(int(got[i]) - int(want[i]));
        total += d;
        // Adds 1 for each channel more than 40 steps off.
        far += d > 40;
    }
    // The title band holds both the white fill and the navy outline of its letters: text drew.
    int light = 0, dark = 0;
    // Row 0 is the top of the decoded picture. The band has 70 * 500 = 35,000 pixels, so the 400
    // asked for below is a little over one percent.
    for (int y = 20; y < 90; ++y)
        for (int x = 20; x < 520; ++x) {
            const stbi_uc* p = got + (static_cast<size_t>(y) * w + x) * 3;
            light += p[0] > 235 && p[1] > 235 && p[2] > 235;
            dark += p[0] < 90 && p[1] < 100 && p[2] < 140;
        }
    stbi_image_free(got);
    stbi_image_free(want);
    // The mean catches a slight change over the whole picture; the share catches a small area that
    // is badly wrong and would vanish in the mean. Its limit allows fewer than 7,776 channels.
    EXPECT_LT(total / count, 2.0) << "mean difference per channel";
    EXPECT_LT(static_cast<double>(far) / count, 0.005) << "share of channels far off";
    EXPECT_GT(light, 400);
    EXPECT_GT(dark, 400);
}

}  // namespace
}  // namespace automation::test
