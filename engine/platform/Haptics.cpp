/*
 * Routes haptic requests to one process-wide output, which is created on first use unless a caller
 * has installed its own. In the browser that output turns a type into a pulse pattern and
 * vibrates; elsewhere a recorder merely counts the requests. Types outside the table are dropped
 * before they reach any output.
 */
#include "engine/platform/Haptics.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

namespace engine {

namespace {
std::unique_ptr<HapticsOutput>& Current() {
    static std::unique_ptr<HapticsOutput> output;
    return output;
}

bool InTable(HapticTypes type) {
    const int i = static_cast<int>(type);
    return i >= 0 && i < static_cast<int>(kHapticTypesCount);
}

#ifdef __EMSCRIPTEN__
// Chromium-based browsers vibrate; others have no vibration interface, and a page must have had
// a user gesture first. Failures are silent: feedback is a nicety.
class BrowserVibration : public HapticsOutput {
public:
    const char* name() const override { return "browser vibration"; }
    void Play(HapticTypes type) override {
        const HapticPattern p = PatternOf(type);
        // Five entries fit the longest pattern, Failure; a longer one in PatternOf needs a larger
        // array here.
        int pattern[5];
        for (size_t i = 0; i < p.length; ++i) pattern[i] = static_cast<int>(p.milliseconds[i]);
        if (p.length == 1)
            emscripten_vibrate(pattern[0]);
        else if (p.length > 1)
            emscripten_vibrate_pattern(pattern, static_cast<int>(p.length));
    }
};
#endif
}  // namespace

const char* HapticTypeName(HapticTypes type) {
    // The enum's value is the index, so the names must stay in the enum's order.
    static const char* const names[kHapticTypesCount] = {
        "Selection",    "Success",     "Warning",     "Failure",   "LightImpact",
        "MediumImpact", "HeavyImpact", "RigidImpact", "SoftImpact"};
    return InTable(type) ? names[static_cast<int>(type)] : "None";
}

HapticPattern PatternOf(HapticTypes type) {
    // Impacts are one pulse whose length stands for strength; notifications are short rhythms.
    switch (type) {
        case HapticTypes::Selection:
            return {{8}, 1};
        case HapticTypes::Success:
            return {{18, 60, 30}, 3};
        case HapticTypes::Warning:
            return {{30, 80, 30}, 3};
        case HapticTypes::Failure:
            // Entries alternate between vibration and pause, in milliseconds: 40 on, 60 off, 40
            // on, 60 off, 60 on. An odd count therefore ends on a pulse.
            return {{40, 60, 40, 60, 60}, 5};
        case HapticTypes::LightImpact:
            return {{12}, 1};
        case HapticTypes::MediumImpact:
            return {{22}, 1};
        case HapticTypes::HeavyImpact:
            return {{40}, 1};
        case HapticTypes::RigidImpact:
            return {{15}, 1};
        case HapticTypes::SoftImpact:
            return {{28}, 1};
        case HapticTypes::None:
            break;
    }
    // An empty pattern has length 0, which makes BrowserVibration do nothing.
    return {};
}

void HapticsRecorder::Play(HapticTypes type) {
    // Checked here as well as in Haptics::Play, since a recorder can be called directly and the
    // type indexes counts_.
    if (!InTable(type)) return;
    ++counts_[static_cast<int>(type)];
    ++total_;
    last_ = type;
}

std::size_t HapticsRecorder::count(HapticTypes type) const {
    return InTable(type) ? counts_[static_cast<int>(type)] : 0;
}

std::unique_ptr<HapticsOutput> Haptics::CreatePlatformOutput() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserVibration>();
#else
    return std::make_unique<HapticsRecorder>();
#endif
}

HapticsOutput& Haptics::output() {
    auto& current = Current();
    // Also applies after SetOutput was given null: the next use creates the platform's output
    // again.
    if (!current) current = CreatePlatformOutput();
    return *current;
}

void Haptics::SetOutput(std::unique_ptr<HapticsOutput> output) {
    // Destroys the previous output, so references obtained earlier from output() must not be used
    // afterwards.
    Current() = std::move(output);
}

void Haptics::Play(HapticTypes type) {
    if (InTable(type)) output().Play(type);
}

}  // namespace engine
