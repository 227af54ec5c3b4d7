#pragma once

#include "scene/SceneState.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

// The six drawing layers, in the order in which manual mode ticks their
// boxes. Everything that names or switches layers (the Controls panel, the
// movie's layer sets, the frame tool, the benchmarks) goes through this one
// table; the panel's boxes for them, with their captions, are the panel's
// (program::layerBox).
enum class Layer : std::size_t { Tetrahedron, Curve, Petals, Axes, Orbitals, Enhanced };

inline constexpr std::size_t kLayerCount = 6;

struct LayerInfo {
    Layer layer;
    std::int16_t SceneState::*flag; // the layer flag in the scene state
    std::string_view name;          // the frame tool's name for it
};

inline constexpr std::array<LayerInfo, kLayerCount> kLayers{{
    {Layer::Tetrahedron, &SceneState::flgTetrah, "tetrahedron"},
    {Layer::Curve, &SceneState::flgCurve, "curve"},
    {Layer::Petals, &SceneState::flgPetals, "petals"},
    {Layer::Axes, &SceneState::flgAssen, "axes"},
    {Layer::Orbitals, &SceneState::flgOrbitals, "orbitals"},
    {Layer::Enhanced, &SceneState::flgEnhance, "enhanced"},
}};

constexpr const LayerInfo &layerInfo(Layer layer)
{
    return kLayers[static_cast<std::size_t>(layer)];
}

// A set of layers, one bit per layer in table order.
class LayerSet {
public:
    constexpr LayerSet() = default;
    constexpr LayerSet(std::initializer_list<Layer> on)
    {
        for (Layer layer : on)
            bits_ |= bit(layer);
    }
    constexpr bool has(Layer layer) const { return (bits_ & bit(layer)) != 0; }
    constexpr void add(Layer layer) { bits_ |= bit(layer); }
    constexpr bool operator==(const LayerSet &) const = default;

    // Writes every layer flag: 1 for the layers in the set, -1 for the rest.
    void writeTo(SceneState &s) const
    {
        for (const LayerInfo &info : kLayers)
            s.*info.flag = has(info.layer) ? std::int16_t{1} : std::int16_t{-1};
    }

    static constexpr LayerSet all() { return fromBits((1u << kLayerCount) - 1); }

private:
    static constexpr unsigned bit(Layer layer) { return 1u << static_cast<unsigned>(layer); }
    static constexpr LayerSet fromBits(unsigned bits)
    {
        LayerSet set;
        set.bits_ = bits;
        return set;
    }

    unsigned bits_ = 0;
};

// The table's entry of a frame-tool name; null for a name no layer has.
constexpr const LayerInfo *layerNamed(std::string_view name)
{
    for (const LayerInfo &info : kLayers) {
        if (info.name == name)
            return &info;
    }
    return nullptr;
}
