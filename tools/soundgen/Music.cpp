#include "tools/soundgen/Music.h"

#include <cmath>

namespace soundgen {
namespace {

constexpr double kBeat = 60.0 / 96.0;
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 8;

struct Chord {
    int root;      // bass note
    int tones[4];  // pad and arpeggio notes
};

// Cmaj7, Am7, Fmaj7, G6 - two bars each.
const Chord kChords[] = {
    {36, {60, 64, 67, 71}},
    {45, {57, 60, 64, 67}},
    {41, {57, 60, 65, 69}},
    {43, {59, 62, 67, 64}},
};

class Loop {
public:
    explicit Loop(size_t frames) : b_(frames, 0.0f) {}

    // Adds a voice starting at `start` seconds: sample(t) for t in [0, length).
    template <class Fn>
    void Add(double start, double length, Fn sample) {
        const size_t first = Frames(start);
        const size_t n = Frames(length);
        for (size_t i = 0; i < n; ++i) b_[(first + i) % b_.size()] += sample(Seconds(i));
    }
    Buffer Take() { return std::move(b_); }

private:
    Buffer b_;
};

float Fade(double t, double attack, double hold, double release) {
    if (t < attack) return float(0.5 - 0.5 * std::cos(kPi * t / attack));
    if (t < attack + hold) return 1.0f;
    const double r = (t - attack - hold) / release;
    return r >= 1 ? 0.0f : float(0.5 + 0.5 * std::cos(kPi * r));
}

void Pad(Loop& loop, double start, const Chord& c) {
    const double length = 2 * kBar + 1.6;  // overlaps the next chord while it swells in
    for (int k = 0; k < 4; ++k) {
        const double hz = NoteHz(c.tones[k]);
        loop.Add(start, length, [=](double t) {
            const float env = Fade(t, 0.9, 2 * kBar - 0.9, 1.6);
            // Two copies a fraction of a hertz apart give a slow, soft shimmer.
            const double p1 = 2 * kPi * hz * t, p2 = 2 * kPi * (hz + 0.35) * t;
            return 0.05f * env * float(std::sin(p1) + 0.8 * std::sin(p2) + 0.12 * std::sin(2 * p1));
        });
    }
}

void Bass(Loop& loop, double start, int note) {
    const double hz = NoteHz(note);
    loop.Add(start, 1.6, [=](double t) {
        const float env = AttackDecay(t, 0.02, 0.5) * Fade(t, 0.0001, 1.3, 0.3);
        const double p = 2 * kPi * hz * t;
        return 0.22f * env * float(std::sin(p) + 0.2 * std::sin(2 * p));
    });
}

void Pluck(Loop& loop, double start, int note, float level) {
    const double hz = NoteHz(note);
    loop.Add(start, 1.4, [=](double t) {
        const float env = AttackDecay(t, 0.004, 0.28) * Fade(t, 0.0001, 1.1, 0.3);
        const double p = 2 * kPi * hz * t;
        return level * env * float(std::sin(p) + 0.3 * std::sin(2 * p) * std::exp(-t / 0.08));
    });
}

}  // namespace

Buffer MakeMusic() {
    Loop loop(Frames(kBars * kBar));
    // Arpeggio order over the four chord tones, eighth notes, lifted an octave on the way up.
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 3, 1};
    const int octave[8] = {0, 0, 0, 0, 12, 0, 0, 0};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[(bar / 2) % 4];
        const double barStart = bar * kBar;
        if (bar % 2 == 0) Pad(loop, barStart, c);
        Bass(loop, barStart, c.root);
        Bass(loop, barStart + 2 * kBeat, c.root + (bar % 2 ? 7 : 0));
        for (int e = 0; e < 8; ++e) {
            // The last bar of each pair rests on its second half: room to breathe.
            if (bar % 2 == 1 && e >= 5) continue;
            const int note = c.tones[pattern[e]] + 12 + octave[e];
            const float level = e % 2 == 0 ? 0.11f : 0.08f;
            const double at = barStart + e * kBeat / 2;
            Pluck(loop, at, note, level);
            Pluck(loop, at + 3 * kBeat / 2, note, level * 0.3f);  // echo a dotted quarter later
            Pluck(loop, at + 3 * kBeat, note, level * 0.1f);
        }
    }
    Buffer b = loop.Take();
    double mean = 0;
    for (float v : b) mean += v;
    mean /= double(b.size());
    for (float& v : b) v -= float(mean);  // a constant offset keeps the loop seamless
    Normalize(b, 0.7f);
    return b;
}

}  // namespace soundgen
