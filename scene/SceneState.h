#pragma once

#include <array>
#include <cstdint>

// The one record of module-level state of the atom model. Every procedure of
// the program reads and writes it directly; the program owns exactly one
// instance for the whole run and passes it by reference.
//
// Widths are exact: 16-bit signed, 8-bit unsigned, 32-bit and 64-bit floats.
// A layer flag is on only when it equals 1; writers store 1 or -1, and 0 (the
// value before the first write) also means off.
struct SceneState {
    static constexpr int kCurveSize = 401; // indexes 0 to 400
    static constexpr int kArmSize = 101;   // indexes 0 to 100

    using CurveArray = std::array<std::int16_t, kCurveSize>;
    using ArmArray = std::array<std::int16_t, kArmSize>;

    std::int16_t flgOrbitals = 0;
    std::int16_t flgAssen = 0;
    std::int16_t flgTetrah = 0;
    std::int16_t flgPetals = 0;
    std::int16_t flgCurve = 0;
    std::int16_t flgEnhance = 0;
    std::int16_t nEnhance = 0;
    std::uint8_t NumPoints = 0;
    std::int16_t flgResizing = 0;
    std::int16_t ControlMode = 0; // -1 automatic, 1 manual, 0 before the first choice
    std::uint8_t OrbitalPoints = 0;
    std::uint8_t OrbitalCount = 0;
    std::int16_t TwistStart = 0;
    std::int16_t AxisXMin = 0;
    std::int16_t AxisXMax = 0;
    std::int16_t AxisYMin = 0;
    std::int16_t AxisYMax = 0;
    std::int16_t AxisZMax = 0;
    std::int16_t AxisZMin = 0;
    std::int16_t CenterX = 0;
    std::int16_t CenterY = 0;
    std::int16_t ScreenX = 0;
    std::int16_t ScreenY = 0;
    std::int16_t flgMirror = 0;
    std::int16_t OrbitalSize = 0;
    std::int16_t TetraRadius = 0;
    float Twist = 0.0f;
    std::uint8_t TwistStep = 0;
    float Zinclin = 0.0f;
    float Zrotat = 0.0f;
    float ZinclStep = 0.0f;
    float ZrotatStep = 0.0f;
    double Pi = 0.0;
    float Torsie = 0.0f;

    CurveArray CurveX{};
    CurveArray CurveY{};
    CurveArray CurveZ{};
    ArmArray ArmX{};
    ArmArray ArmY{};
    ArmArray ArmZ{};
    ArmArray RotX{};
    ArmArray RotY{};
    ArmArray RotZ{};
};

// Writes the start values of the model's constants, and nothing else.
void subDefaults(SceneState &s);

// Mode values of ControlMode.
inline constexpr std::int16_t kModeAutomatic = -1;
inline constexpr std::int16_t kModeManual = 1;
