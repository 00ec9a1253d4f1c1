/*
 * Measures how different two colours look and simulates how a dichromat sees them. Both paths
 * first undo the sRGB curve, because the matrices apply to linear light. Simulate then mixes the
 * channels and encodes them again, while ToLab goes through XYZ to L*a*b*, the input of
 * DeltaE2000. To compare colours as a dichromat sees them, pass both through Simulate first. The
 * functions keep no state.
 */
#include "engine/render/ColorVision.h"

#include <algorithm>
#include <cmath>

namespace engine::ColorVision {

namespace {

float ToLinear(float c) {
    return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
float ToSrgb(float c) {
    // Mixing can leave the 0 to 1 range: pure green under protanopia gives red 1.052583 and blue
    // -0.048116, which become 1 and 0.
    c = std::clamp(c, 0.0f, 1.0f);
    return c <= 0.0031308f ? 12.92f * c : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
}

// Full-severity dichromat matrices of the physiologically based model (linear RGB).
constexpr float kDeuteranopia[3][3] = {{0.367322f, 0.860646f, -0.227968f},
                                       {0.280085f, 0.672501f, 0.047413f},
                                       {-0.011820f, 0.042940f, 0.968881f}};
constexpr float kProtanopia[3][3] = {{0.152286f, 1.052583f, -0.204868f},
                                     {0.114503f, 0.786281f, 0.099216f},
                                     {-0.003882f, -0.048116f, 1.051998f}};
constexpr float kTritanopia[3][3] = {{1.255528f, -0.076749f, -0.178779f},
                                     {-0.078411f, 0.930809f, 0.147602f},
                                     {0.004733f, 0.691367f, 0.303900f}};

float Degrees(float radians) {
    return radians * kRadToDeg;
}
float Radians(float degrees) {
    return degrees * kDegToRad;
}

}  // namespace

Color Simulate(Color c, Deficiency deficiency) {
    if (deficiency == Deficiency::None) return c;
    // The last branch takes whatever is left, so a new Deficiency value would silently use the
    // tritanopia matrix.
    const auto& m = deficiency == Deficiency::Deuteranopia ? kDeuteranopia
                    : deficiency == Deficiency::Protanopia ? kProtanopia
                                                           : kTritanopia;
    const float l[3] = {ToLinear(c.r), ToLinear(c.g), ToLinear(c.b)};
    float o[3];
    // Each matrix row sums to about 1, so greys come out practically unchanged.
    for (int i = 0; i < 3; ++i) o[i] = m[i][0] * l[0] + m[i][1] * l[1] + m[i][2] * l[2];
    return {ToSrgb(o[0]), ToSrgb(o[1]), ToSrgb(o[2]), c.a};
}

Vec3 ToLab(Color c) {
    const float r = ToLinear(c.r), g = ToLinear(c.g), b = ToLinear(c.b);
    // The divisors are the sums of the x and z rows, and the y row sums to 1, so white gives 1 for
    // all three and ends at L* 100, a* 0, b* 0.
    const float x = (0.4124564f * r + 0.3575761f * g + 0.1804375f * b) / 0.95047f;
    const float y = 0.2126729f * r + 0.7151522f * g + 0.0721750f * b;
    const float z = (0.0193339f * r + 0.1191920f * g + 0.9503041f * b) / 1.08883f;
    auto f = [](float t) {
        // Near black a straight line replaces the cube root, whose slope grows without limit at 0.
        // Both give 6/29 at the switch, so there is no jump.
        return t > 216.0f / 24389.0f ? std::cbrt(t) : (24389.0f / 27.0f * t + 16) / 116;
    };
    const float fx = f(x), fy = f(y), fz = f(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

float DeltaE2000(Vec3 lab1, Vec3 lab2) {
    const double L1 = lab1.x, a1 = lab1.y, b1 = lab1.z, L2 = lab2.x, a2 = lab2.y, b2 = lab2.z;
    const double C1 = std::hypot(a1, b1), C2 = std::hypot(a2, b2), Cbar = (C1 + C2) / 2;
    const double p7 = std::pow(Cbar, 7), k7 = std::pow(25.0, 7);
    // G stretches a* for dull colours: it is 0.5 at zero mean chroma, about 0.146 at 25, and fades
    // towards 0 for vivid ones.
    const double G = 0.5 * (1 - std::sqrt(p7 / (p7 + k7)));
    const double a1p = (1 + G) * a1, a2p = (1 + G) * a2;
    const double C1p = std::hypot(a1p, b1), C2p = std::hypot(a2p, b2);
    auto hue = [](double b, double a) {
        double h = Degrees(static_cast<float>(std::atan2(b, a)));
        return h < 0 ? h + 360 : h;
    };
    const double h1 = (a1p == 0 && b1 == 0) ? 0 : hue(b1, a1p);
    const double h2 = (a2p == 0 && b2 == 0) ? 0 : hue(b2, a2p);
    const double dL = L2 - L1, dC = C2p - C1p;
    double dh = 0;
    // A grey has no hue, so if either chroma is 0 the hue difference stays 0.
    if (C1p * C2p != 0) {
        dh = h2 - h1;
        // Takes the short way round the circle: from 350 to 10 degrees the raw difference is -340,
        // which becomes 20.
        if (dh > 180) dh -= 360;
        if (dh < -180) dh += 360;
    }
    const double dH = 2 * std::sqrt(C1p * C2p) * std::sin(Radians(static_cast<float>(dh / 2)));
    const double Lbar = (L1 + L2) / 2, Cbarp = (C1p + C2p) / 2;
    // With a grey on one side its hue is 0, so the plain sum is already the other colour's hue and
    // must not be halved.
    double hbar = h1 + h2;
    if (C1p * C2p != 0) {
        // The mean must lie on the short arc too: 350 and 20 differ by 330 and sum to 370, giving
        // 5 rather than 185.
        if (std::fabs(h1 - h2) <= 180)
            hbar = (h1 + h2) / 2;
        else
            hbar = (h1 + h2 < 360) ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
    }
    auto cosd = [](double d) { return std::cos(Radians(static_cast<float>(d))); };
    const double T = 1 - 0.17 * cosd(hbar - 30) + 0.24 * cosd(2 * hbar) +
                     0.32 * cosd(3 * hbar + 6) - 0.20 * cosd(4 * hbar - 63);
    const double dTheta = 30 * std::exp(-std::pow((hbar - 275) / 25, 2));
    const double cp7 = std::pow(Cbarp, 7);
    const double Rc = 2 * std::sqrt(cp7 / (cp7 + k7));
    const double Sl = 1 + 0.015 * std::pow(Lbar - 50, 2) / std::sqrt(20 + std::pow(Lbar - 50, 2));
    const double Sc = 1 + 0.045 * Cbarp, Sh = 1 + 0.015 * Cbarp * T;
    // Couples chroma and hue differences around hue 275, the blues, where dTheta peaks at 30;
    // elsewhere the exponential takes it towards 0.
    const double Rt = -std::sin(Radians(static_cast<float>(2 * dTheta))) * Rc;
    const double l = dL / Sl, c = dC / Sc, h = dH / Sh;
    return static_cast<float>(std::sqrt(l * l + c * c + h * h + Rt * c * h));
}

float DeltaE2000(Color a, Color b) {
    return DeltaE2000(ToLab(a), ToLab(b));
}

}  // namespace engine::ColorVision
