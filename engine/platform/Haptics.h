#pragma once
// Haptic feedback presets and where they go. Each platform has its output: the browser's
// vibration interface (patterns in milliseconds), no device on the desktop (requests are only
// counted), and tests install a recorder.
//
//   engine::Haptics::Play(engine::HapticTypes::MediumImpact);
//   auto recorder = std::make_unique<engine::HapticsRecorder>();
//   engine::HapticsRecorder* r = recorder.get();
//   engine::Haptics::SetOutput(std::move(recorder));   // nullptr: the platform's own again
//   r->count(engine::HapticTypes::Success);

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace engine {

enum class HapticTypes {
    None = -1,
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
    RigidImpact = 7,
    SoftImpact = 8,
};

inline constexpr std::size_t kHapticTypesCount = 9;  // None excluded

// "MediumImpact"; "None" for None and values outside the table.
const char* HapticTypeName(HapticTypes type);

// On/off vibration pattern of a preset for devices that only vibrate: vibrate, pause, vibrate...
struct HapticPattern {
    std::array<uint32_t, 5> milliseconds{};
    std::size_t length = 0;
};
HapticPattern PatternOf(HapticTypes type);

class HapticsOutput {
public:
    virtual ~HapticsOutput() = default;
    virtual const char* name() const = 0;
    // Never called with None.
    virtual void Play(HapticTypes type) = 0;
};

// Keeps what was asked for; no device. The desktop's output, and the tests' recorder.
class HapticsRecorder : public HapticsOutput {
public:
    const char* name() const override { return "recorder"; }
    void Play(HapticTypes type) override;

    std::size_t total() const { return total_; }
    std::size_t count(HapticTypes type) const;
    HapticTypes last() const { return last_; }

private:
    std::array<std::size_t, kHapticTypesCount> counts_{};
    std::size_t total_ = 0;
    HapticTypes last_ = HapticTypes::None;
};

class Haptics {
public:
    // Plays the preset once on the current output; None does nothing.
    static void Play(HapticTypes type);
    static HapticsOutput& output();
    static void SetOutput(std::unique_ptr<HapticsOutput> output);
    // The platform's own output.
    static std::unique_ptr<HapticsOutput> CreatePlatformOutput();
};

}  // namespace engine
