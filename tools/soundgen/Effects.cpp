/*
 * Builds each effect sample by sample: the time of the frame drives a pitch and an envelope, which
 * shape oscillators or filtered noise into the buffer. Running phases and filters carry state from
 * one sample to the next, so those loops must go in frame order. Finish comes last in each effect
 * and sets its peak.
 */
#include "tools/soundgen/Effects.h"

#include <algorithm>
#include <cmath>

namespace soundgen {

Buffer MakeTake() {
    Buffer b(Frames(0.16));
    double phase = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Seconds(i);
        const double hz = 520.0 * std::pow(1.5, std::min(t / 0.07, 1.0));  // glide up a fifth
        // The phase is summed step by step because the pitch moves; multiplying the current pitch
        // by t would bend the glide.
        phase += 2 * kPi * hz / kRate;
        b[i] = AttackDecay(t, 0.006, 0.045) * Partials(phase, {1.0f, 0.15f, 0.04f});
    }
    Finish(b, 0.5f, 0.006);
    return b;
}

Buffer MakePut() {
    Buffer b(Frames(0.2));
    Noise noise(7);
    float click = 0;
    double body = 0, partial = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Seconds(i);
        // Starts at 330 Hz and settles towards 260 Hz with a time constant of 20 ms.
        const double hz = 260.0 + 70.0 * std::exp(-t / 0.02);
        body += 2 * kPi * hz / kRate;
        partial += 2 * kPi * hz * 2.76 / kRate;  // inharmonic: reads as wood, not as a note
        const float knock = AttackDecay(t, 0.002, 0.05) * float(std::sin(body)) +
                            0.35f * AttackDecay(t, 0.001, 0.018) * float(std::sin(partial));
        const float tap = OnePole(click, noise.Next(), 2500) * AttackDecay(t, 0.0005, 0.004);
        b[i] = knock + 0.6f * tap;
    }
    Finish(b, 0.55f);
    return b;
}

Buffer MakeThrow() {
    Buffer b(Frames(0.36));
    Noise noise(11);
    float low = 0, band = 0;  // state-variable band-pass
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Seconds(i);
        const double centre = 600.0 * std::pow(3.5, t / 0.36);
        const float f = float(2.0 * std::sin(kPi * centre / kRate));
        const float q = 0.6f;
        // High uses the low and band of the previous sample, then band takes the new high and low
        // the new band, so the order is part of the filter. Its centre sweeps from 600 Hz to 2100
        // Hz over the 0.36 s.
        const float high = noise.Next() - low - q * band;
        band += f * high;
        low += f * band;
        const double rise = std::min(t / 0.12, 1.0);
        const float env =
            float(std::sin(0.5 * kPi * rise)) * float(std::exp(-std::max(t - 0.12, 0.0) / 0.07));
        b[i] = band * env;
    }
    Finish(b, 0.4f, 0.01);
    return b;
}

Buffer MakeExplosion() {
    Buffer b(Frames(0.7));
    Noise noise(23);
    float rumble = 0, rumble2 = 0;
    double kick = 0, pop1 = 0, pop2 = 0;
    for (size_t i = 0; i < b.size(); ++i) {
        const double t = Seconds(i);
        const double kickHz = 45.0 + 105.0 * std::exp(-t / 0.04);
        kick += 2 * kPi * kickHz / kRate;
        const float thump = AttackDecay(t, 0.001, 0.13) * float(std::sin(kick));
        // Noise whose brightness falls away: the crack turns into a rumble.
        const double cutoff = 300.0 + 3700.0 * std::exp(-t / 0.05);
        // Two one-pole stages at the same cutoff, each with its own state, roll off twice as
        // steeply as one.
        const float n = OnePole(rumble2, OnePole(rumble, noise.Next(), cutoff), cutoff);
        const float burst = AttackDecay(t, 0.002, 0.16) * n * 1.6f;
        pop1 += 2 * kPi * 880.0 / kRate;
        pop2 += 2 * kPi * 1318.5 / kRate;
        const float pop =
            AttackDecay(t, 0.002, 0.07) * float(0.6 * std::sin(pop1) + 0.4 * std::sin(pop2));
        // The absolute level matters here, not just the balance: tanh bends a louder mix more, and
        // Finish rescales only afterwards.
        const float mix = 1.0f * thump + 0.8f * burst + 0.18f * pop;
        b[i] = std::tanh(1.6f * mix);  // gentle saturation for punch without hard clipping
    }
    Finish(b, 0.9f, 0.003);
    return b;
}

Buffer MakeCollect() {
    Buffer b(Frames(0.42));
    struct Note {
        double start, hz, decay, level;
    };
    const Note notes[] = {{0.0, NoteHz(83), 0.05, 0.8}, {0.07, NoteHz(88), 0.12, 1.0}};  // B5, E6
    for (const Note& n : notes) {
        // Notes are added, not assigned, since the second starts at 0.07 s while the first still
        // rings.
        for (size_t i = Frames(n.start); i < b.size(); ++i) {
            const double t = Seconds(i) - n.start;
            const double phase = 2 * kPi * n.hz * t;
            b[i] += float(n.level) * AttackDecay(t, 0.002, n.decay) *
                    Partials(phase, {1.0f, 0.25f, 0.1f});
        }
    }
    Finish(b, 0.6f, 0.005);
    return b;
}

}  // namespace soundgen
