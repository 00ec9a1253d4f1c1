// WAV clips: any bytes decode to a playable clip (mono or stereo, finite samples) or are
// refused with a reason.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "engine/audio/WavFile.h"
#include "tests/fuzz/support/ReportChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::SilenceLog();
    std::string error;
    engine::AudioClipRef clip = engine::ParseWav(data, size, "clip", &error);
    if (!clip) {
        fuzz::Check(!error.empty(), "a refused WAV says why");
        fuzz::CheckMessageLine(error);
        return 0;
    }
    fuzz::Check(clip->channels() == 1 || clip->channels() == 2, "a clip is mono or stereo");
    for (float v : clip->samples()) fuzz::Check(std::isfinite(v), "samples are finite");
    return 0;
}
