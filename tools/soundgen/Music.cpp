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

    // Adds a voice starting at `start` seconds: sample(i) for its frames i in [0, frames), called
    // in order.
    template <class Fn>
    void Add(double start, size_t frames, Fn sample) {
        size_t at = Frames(start) % b_.size();
        for (size_t i = 0; i < frames; ++i) {
            b_[at] += sample(i);
            if (++at == b_.size()) at = 0;
        }
    }
    Buffer Take() { return std::move(b_); }

private:
    Buffer b_;
};

// sin(2 pi hz t) frame by frame, turned by a fixed rotation each frame: a few multiplications
// instead of a sine per frame, which lets the browser make the loop at start. In doubles the
// drift over the longest voice stays far below what a float sample can hold.
class Oscillator {
public:
    explicit Oscillator(double hz)
        : stepCos_(std::cos(2 * kPi * hz / kRate)), stepSin_(std::sin(2 * kPi * hz / kRate)) {}
    double Sin() const { return sin_; }
    // sin(2 * phase), from the same rotation.
    double Sin2() const { return 2 * sin_ * cos_; }
    void Advance() {
        const double c = cos_ * stepCos_ - sin_ * stepSin_;
        sin_ = sin_ * stepCos_ + cos_ * stepSin_;
        cos_ = c;
    }

private:
    double stepCos_, stepSin_;
    double cos_ = 1, sin_ = 0;
};

float Fade(double t, double attack, double hold, double release) {
    if (t < attack) return float(0.5 - 0.5 * std::cos(kPi * t / attack));
    if (t < attack + hold) return 1.0f;
    const double r = (t - attack - hold) / release;
    return r >= 1 ? 0.0f : float(0.5 + 0.5 * std::cos(kPi * r));
}

// Every voice of a kind has the same envelope, so it is worked out once per kind.
template <class Fn>
Buffer Envelope(double length, Fn env) {
    Buffer b(Frames(length));
    for (size_t i = 0; i < b.size(); ++i) b[i] = env(Seconds(i));
    return b;
}

const double kPadLength = 2 * kBar + 1.6;  // overlaps the next chord while it swells in

struct Envelopes {
    Buffer pad = Envelope(kPadLength, [](double t) { return Fade(t, 0.9, 2 * kBar - 0.9, 1.6); });
    Buffer bass = Envelope(
        1.6, [](double t) { return AttackDecay(t, 0.02, 0.5) * Fade(t, 0.0001, 1.3, 0.3); });
    Buffer pluck = Envelope(
        1.4, [](double t) { return AttackDecay(t, 0.004, 0.28) * Fade(t, 0.0001, 1.1, 0.3); });
    // The pluck's bright second partial dies away first.
    Buffer pluckBrightness = Envelope(1.4, [](double t) { return float(std::exp(-t / 0.08)); });
};

void Pad(Loop& loop, const Envelopes& e, double start, const Chord& c) {
    for (int k = 0; k < 4; ++k) {
        const double hz = NoteHz(c.tones[k]);
        // Two copies a fraction of a hertz apart give a slow, soft shimmer.
        Oscillator o1(hz), o2(hz + 0.35);
        loop.Add(start, e.pad.size(), [&](size_t i) {
            const float v = 0.05f * e.pad[i] * float(o1.Sin() + 0.8 * o2.Sin() + 0.12 * o1.Sin2());
            o1.Advance();
            o2.Advance();
            return v;
        });
    }
}

void Bass(Loop& loop, const Envelopes& e, double start, int note) {
    Oscillator o(NoteHz(note));
    loop.Add(start, e.bass.size(), [&](size_t i) {
        const float v = 0.22f * e.bass[i] * float(o.Sin() + 0.2 * o.Sin2());
        o.Advance();
        return v;
    });
}

void Pluck(Loop& loop, const Envelopes& e, double start, int note, float level) {
    Oscillator o(NoteHz(note));
    loop.Add(start, e.pluck.size(), [&](size_t i) {
        const float v =
            level * e.pluck[i] * float(o.Sin() + 0.3 * o.Sin2() * double(e.pluckBrightness[i]));
        o.Advance();
        return v;
    });
}

}  // namespace

Buffer MakeMusic() {
    Loop loop(Frames(kBars * kBar));
    const Envelopes envelopes;
    // Arpeggio order over the four chord tones, eighth notes, lifted an octave on the way up.
    const int pattern[8] = {0, 1, 2, 3, 2, 1, 3, 1};
    const int octave[8] = {0, 0, 0, 0, 12, 0, 0, 0};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[(bar / 2) % 4];
        const double barStart = bar * kBar;
        if (bar % 2 == 0) Pad(loop, envelopes, barStart, c);
        Bass(loop, envelopes, barStart, c.root);
        Bass(loop, envelopes, barStart + 2 * kBeat, c.root + (bar % 2 ? 7 : 0));
        for (int e = 0; e < 8; ++e) {
            // The last bar of each pair rests on its second half: room to breathe.
            if (bar % 2 == 1 && e >= 5) continue;
            const int note = c.tones[pattern[e]] + 12 + octave[e];
            const float level = e % 2 == 0 ? 0.11f : 0.08f;
            const double at = barStart + e * kBeat / 2;
            Pluck(loop, envelopes, at, note, level);
            Pluck(loop, envelopes, at + 3 * kBeat / 2, note,
                  level * 0.3f);  // echo a dotted quarter later
            Pluck(loop, envelopes, at + 3 * kBeat, note, level * 0.1f);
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
