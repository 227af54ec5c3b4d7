#include "geometry/Geometry.h"

#include "app/SceneState.h"

#include <algorithm>
#include <array>
#include <cmath>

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

std::int16_t fnRound16(double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= 32767.0)
        return 32767;
    if (v <= -32768.0)
        return -32768;
    // Adding and taking away 2^52 leaves the nearest integer, an exact half
    // going to the even one (the default rounding mode, which the program
    // never changes); exact for |v| below 2^51, and much cheaper than a
    // library call on the curve builder's hot path.
    constexpr double kShift = 4503599627370496.0; // 2^52
    const double r = v >= 0.0 ? (v + kShift) - kShift : (v - kShift) + kShift;
    return static_cast<std::int16_t>(r);
}

void subProject(SceneState &s, std::int16_t x, std::int16_t y, std::int16_t z)
{
    const double iota = viewRadians(s, s.Zinclin);
    const double rho = viewRadians(s, s.Zrotat);
    const double a = -std::sin(rho);
    const double b = std::cos(rho);
    const double c = (-std::cos(iota)) * std::cos(rho);
    const double d = (-std::cos(iota)) * std::sin(rho);
    const double e = std::sin(iota);
    const double sx = (static_cast<double>(s.CenterX) + x * a) + y * b;
    const double sy = ((static_cast<double>(s.CenterY) + x * c) + y * d) + z * e;
    s.ScreenX = fnRound16(sx);
    s.ScreenY = fnRound16(sy);
}

double fnLobeX(const SceneState &s, double t)
{
    return lobeAt(s, t).x;
}

double fnLobeY(const SceneState &s, double t)
{
    return lobeAt(s, t).y;
}

void subRotateY(SceneState &s, std::int16_t angle)
{
    const double theta = turnRadians(s, angle);
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    const int last = usablePoints(s) + 1;
    for (int i = 0; i <= last; ++i) {
        const double x = s.ArmX[i];
        const double z = s.ArmZ[i];
        s.RotX[i] = fnRound16(x * cosT - z * sinT);
        s.RotY[i] = s.ArmY[i];
        s.RotZ[i] = fnRound16(z * cosT + x * sinT);
    }
}

void subRotateX(SceneState &s, std::int16_t angle)
{
    const double theta = turnRadians(s, angle);
    const double cosT = std::cos(theta);
    const double sinT = std::sin(theta);
    const int last = usablePoints(s) + 1;
    for (int i = 0; i <= last; ++i) {
        const double y = s.ArmY[i];
        const double z = s.ArmZ[i];
        s.RotX[i] = s.ArmX[i];
        s.RotY[i] = fnRound16(y * cosT + z * sinT);
        s.RotZ[i] = fnRound16(z * cosT - y * sinT);
    }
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

    // The lobe depends on the point index alone, not on the arm.
    std::array<Lobe, kMaxNumPoints + 1> lobe;
    for (int i = n; i >= 0; --i)
        lobe[i] = lobeAt(s, i * dt);

    for (int k = 0; k < 4; ++k) {
        for (int i = n; i >= 0; --i) {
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
            s.ArmX[i] = fnRound16(lobe[i].x);
            s.ArmY[i] = fnRound16(lobe[i].y * std::cos(phi));
            s.ArmZ[i] = fnRound16(lobe[i].y * std::sin(phi));
        }
        s.ArmX[n + 1] = s.TetraRadius;
        s.ArmY[n + 1] = 0;
        s.ArmZ[n + 1] = 0;

        switch (k) {
        case 0:
            subRotateY(s, 30);
            break;
        case 1:
            subRotateY(s, 150);
            break;
        default:
            subRotateY(s, -90);
            for (int i = 0; i <= n + 1; ++i) {
                s.ArmX[i] = s.RotX[i];
                s.ArmY[i] = s.RotY[i];
                s.ArmZ[i] = s.RotZ[i];
            }
            subRotateX(s, k == 2 ? -60 : 60);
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
