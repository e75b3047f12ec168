#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/input/KeyCode.hpp"

// What the developer overlay shows: collider outlines, pool fill, per-phase frame times.
enum class DebugSwitch { Colliders, Pools, Timings };

// The developer overlay's switches as plain data: the command line sets them
// (--debug colliders,pools), keys in the window toggle them, and the overlay's drawers
// read them every frame. All off costs nothing: nothing is drawn or timed.
class DebugSwitches {
public:
    // A switch's name on the command line and the key that toggles it in the window.
    struct Binding {
        DebugSwitch debugSwitch;
        std::string_view name;
        KeyCode key;
    };
    static constexpr std::array<Binding, 3> Bindings{{{DebugSwitch::Colliders, "colliders", KeyCode::F1},
                                                      {DebugSwitch::Pools, "pools", KeyCode::F2},
                                                      {DebugSwitch::Timings, "timings", KeyCode::F3}}};

    static std::string_view Name(DebugSwitch debugSwitch);
    // Case-insensitive; nullopt for an unknown name.
    static std::optional<DebugSwitch> FromName(std::string_view name);
    // "colliders, pools, timings": for help and error texts.
    static std::string NameList();
    // "NAME[,NAME...]" (spaces around names allowed). nullopt with `error` naming the
    // culprit and the known names when a name is unknown or empty.
    static std::optional<DebugSwitches> Parse(std::string_view list, std::string& error);

    bool IsOn(DebugSwitch debugSwitch) const { return (bits & Bit(debugSwitch)) != 0; }
    void Set(DebugSwitch debugSwitch, bool on);
    void Toggle(DebugSwitch debugSwitch) { bits ^= Bit(debugSwitch); }
    bool Any() const { return bits != 0; }

    // Toggles the switch of every bound key that went down this frame (Input); returns
    // the switches that this turned on, so their users can start afresh.
    DebugSwitches ToggleFromKeys();

    DebugSwitches& operator|=(const DebugSwitches& other) {
        bits |= other.bits;
        return *this;
    }
    bool operator==(const DebugSwitches&) const = default;

private:
    static std::uint8_t Bit(DebugSwitch debugSwitch) {
        return static_cast<std::uint8_t>(1u << static_cast<unsigned>(debugSwitch));
    }

    std::uint8_t bits = 0;
};
