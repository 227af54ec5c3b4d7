#include "geometry/Geometry.h"

#include "scene/SceneState.h"

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Degrees to radians for a view angle or a fixed turning angle: the angle is
// doubled in its own type first, the rest is 64-bit.
double viewRadians(const SceneState &s, float degrees)
{
    const float doubled = 2.0f * degrees;
    return static_cast<double>(doubled) * s.Pi / 360.0;
}

double turnRadians(const SceneState &s, std::int16_t degrees)
{
    const auto doubled = static_cast<std::int16_t>(2 * degrees);
    return static_cast<double>(doubled) * s.Pi / 360.0;
}

// One turn off an angle that has reached +-360, each bound tested once.
void reduceTurn(float &angle)
{
    if (angle >= 360.0f)
        angle = angle - 360.0f;
    if (angle <= -360.0f)
        angle = angle + 360.0f;
}

// NumPoints as the builder and the drawers may use it: values above the
// arrays' limit are held at it instead of writing past an arm's block.
int usablePoints(const SceneState &s)
{
    return std::min<int>(s.NumPoints, kMaxNumPoints);
}

// Both lobe functions at one parameter, from one sine and cosine: the same
// values, operation for operation, as computing each on its own.
struct Lobe {
    double x;
    double y;
};

Lobe lobeAt(const SceneState &s, double t)
{
    const double a = s.OrbitalSize;
    const double sinT = std::sin(t);
    const double cosT = std::cos(t);
    const double denominator = sinT * sinT + 1.0;
    return {(a * cosT) / denominator, ((a * sinT) * cosT) / denominator};
}

} // namespace

std::int16_t round16(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 32767.0)
        return 32767;
    if (v <= -32768.0)
        return -32768;
        // To the nearest integer, an exact half going to the even one: the
        // default rounding mode, which the program never changes. Much cheaper
        // than a library call on the curve builder's hot path.
#if defined(__SSE2__)
    // The processor's conversion rounds in that mode.
    return static_cast<std::int16_t>(_mm_cvtsd_si32(_mm_set_sd(v)));
#else
    // Adding and taking away 2^52 leaves the rounded value; exact for |v|
    // below 2^51.
    constexpr double kShift = 4503599627370496.0; // 2^52
    const double r = v >= 0.0 ? (v + kShift) - kShift : (v - kShift) + kShift;
    return static_cast<std::int16_t>(r);
#endif
}

ViewProjection viewProjection(const SceneState &s)
{
    const double iota = viewRadians(s, s.Zinclin);
    const double rho = viewRadians(s, s.Zrotat);
    const double a = -std::sin(rho);
    const double b = std::cos(rho);
    const double c = (-std::cos(iota)) * std::cos(rho);
    const double d = (-std::cos(iota)) * std::sin(rho);
    const double e = std::sin(iota);
    return {a, b, c, d, e};
}

void subProject(SceneState &s, const ViewProjection &view, std::int16_t x, std::int16_t y, std::int16_t z)
{
    const double sx = (static_cast<double>(s.CenterX) + x * view.a) + y * view.b;
    const double sy = ((static_cast<double>(s.CenterY) + x * view.c) + y * view.d) + z * view.e;
    s.ScreenX = round16(sx);
    s.ScreenY = round16(sy);
}

void subProject(SceneState &s, std::int16_t x, std::int16_t y, std::int16_t z)
{
    subProject(s, viewProjection(s), x, y, z);
}

double fnLobeX(const SceneState &s, double t)
{
    return lobeAt(s, t).x;
}

double fnLobeY(const SceneState &s, double t)
{
    return lobeAt(s, t).y;
}

namespace {

// The sine and cosine of a fixed turning angle.
struct Turn {
    double cosT;
    double sinT;
};

Turn turnOf(const SceneState &s, std::int16_t degrees)
{
    const double theta = turnRadians(s, degrees);
    return {std::cos(theta), std::sin(theta)};
}

void rotateY(SceneState &s, Turn turn)
{
    const int last = usablePoints(s) + 1;
    for (int i = 0; i <= last; ++i) {
        const double x = s.ArmX[i];
        const double z = s.ArmZ[i];
        s.RotX[i] = round16(x * turn.cosT - z * turn.sinT);
        s.RotY[i] = s.ArmY[i];
        s.RotZ[i] = round16(z * turn.cosT + x * turn.sinT);
    }
}

void rotateX(SceneState &s, Turn turn)
{
    const int last = usablePoints(s) + 1;
    for (int i = 0; i <= last; ++i) {
        const double y = s.ArmY[i];
        const double z = s.ArmZ[i];
        s.RotX[i] = s.ArmX[i];
        s.RotY[i] = round16(y * turn.cosT + z * turn.sinT);
        s.RotZ[i] = round16(z * turn.cosT - y * turn.sinT);
    }
}

} // namespace

void subRotateY(SceneState &s, std::int16_t angle)
{
    rotateY(s, turnOf(s, angle));
}

void subRotateX(SceneState &s, std::int16_t angle)
{
    rotateX(s, turnOf(s, angle));
}

void subBuildCurve(SceneState &s, float &twist)
{
    reduceTurn(twist);
    reduceTurn(s.Zinclin);
    reduceTurn(s.Zrotat);

    const int n = usablePoints(s);
    const double pi = s.Pi;
    const double halfPi = pi / 2.0;
    const double tau = (static_cast<double>(twist) * pi) / 180.0;
    // With NumPoints 0 an arm is its tip alone (i = 0 only), so the steps are
    // never used; keep them finite instead of dividing by zero.
    const double dt = n > 0 ? halfPi / n : 0.0;
    const double delta = n > 0 ? (halfPi * static_cast<double>(s.Torsie)) / n : 0.0;
    const bool mirror = s.flgMirror == 1;

    // The lobe depends on the point index alone, not on the arm; so does
    // its x coordinate as stored.
    std::array<double, kMaxNumPoints + 1> lobeY;
    std::array<std::int16_t, kMaxNumPoints + 1> lobeX;
    for (int i = 0; i <= n; ++i) {
        const Lobe lobe = lobeAt(s, i * dt);
        lobeX[i] = round16(lobe.x);
        lobeY[i] = lobe.y;
    }
    // The arms' turns; the last two arms share their first one.
    const Turn turn30 = turnOf(s, 30), turn150 = turnOf(s, 150), turnMinus90 = turnOf(s, -90);

    // Per arm: the phase at every point, then its cosine and sine in a loop
    // of nothing else, then the stored coordinates.
    std::array<double, kMaxNumPoints + 1> phase, cosPhase, sinPhase;
    for (int k = 0; k < 4; ++k) {
        for (int i = 0; i <= n; ++i) {
            const double id = i * delta;
            double phi = 0.0;
            switch (k) {
            case 0:
                phi = (halfPi - id) - tau;
                if (mirror)
                    phi = -phi;
                break;
            case 1:
                phi = (-id - halfPi) - tau;
                if (mirror)
                    phi = -phi;
                break;
            case 2:
                phi = (id + pi) + tau;
                if (mirror)
                    phi = pi - phi;
                break;
            default:
                phi = id + tau;
                if (mirror)
                    phi = pi - phi;
                break;
            }
            phase[i] = phi;
        }
        for (int i = 0; i <= n; ++i) {
            if (std::abs(lobeY[i]) < 0.5) {
                // The lobe's y times a cosine or sine (at most 1 in size,
                // or NaN) is below one half in size, or NaN: either stores
                // 0, as the lobe's y times 0 does. The ends of every arm
                // need no cosine or sine.
                cosPhase[i] = 0.0;
                sinPhase[i] = 0.0;
                continue;
            }
            cosPhase[i] = std::cos(phase[i]);
            sinPhase[i] = std::sin(phase[i]);
        }
        for (int i = 0; i <= n; ++i) {
            s.ArmX[i] = lobeX[i];
            s.ArmY[i] = round16(lobeY[i] * cosPhase[i]);
            s.ArmZ[i] = round16(lobeY[i] * sinPhase[i]);
        }
        s.ArmX[n + 1] = s.TetraRadius;
        s.ArmY[n + 1] = 0;
        s.ArmZ[n + 1] = 0;

        switch (k) {
        case 0:
            rotateY(s, turn30);
            break;
        case 1:
            rotateY(s, turn150);
            break;
        default:
            rotateY(s, turnMinus90);
            for (int i = 0; i <= n + 1; ++i) {
                s.ArmX[i] = s.RotX[i];
                s.ArmY[i] = s.RotY[i];
                s.ArmZ[i] = s.RotZ[i];
            }
            rotateX(s, turnOf(s, k == 2 ? -60 : 60));
            break;
        }

        const int base = 100 * k;
        for (int i = 0; i <= n + 1; ++i) {
            s.CurveX[base + i] = s.RotX[i];
            s.CurveY[base + i] = s.RotY[i];
            s.CurveZ[base + i] = s.RotZ[i];
        }
    }
}
