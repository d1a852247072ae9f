#pragma once
/// Replay: one race as what went into it, so that re-running the race reproduces it to the bit on
/// the same build: the level, bike and race settings, the length of every frame (runs of equal
/// lengths), the four controls the bike was given on every physics step (runs of equal controls)
/// and the player's continues and pauses (by the frame they came before). The finish time and the
/// chassis pose at the finish are kept to check a re-run against.
///
/// The file: "TFRP", a format byte, then varints, floats as their 4 bytes (little-endian); about
/// 300 bytes for a minute of autopilot riding on the virtual clock. A window's frame lengths
/// jitter, so a window race adds about 4 bytes a frame.

#include "data/records/RemoteConfig.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace Pellam {

/// The controls of one physics step, one bit each.
namespace ReplayControl {
inline constexpr std::uint8_t SpeedUp = 1, Brake = 2, RotateCW = 4, RotateCCW = 8;
}

enum class ReplayCommand : std::uint8_t { Continue = 0, Pause = 1, Resume = 2 };

struct Replay {
    struct Frames {
        std::uint32_t count = 0;
        float seconds = 0;
        friend bool operator==(const Frames&, const Frames&) = default;
    };
    struct Controls {
        std::uint32_t steps = 0;
        std::uint8_t bits = 0;
        friend bool operator==(const Controls&, const Controls&) = default;
    };
    struct Command {
        std::uint32_t frame = 0; ///< applied between frames: after `frame` frames of the race
        ReplayCommand command = ReplayCommand::Continue;
        friend bool operator==(const Command&, const Command&) = default;
    };
    /// Where the race ended, for the check of a re-run.
    struct End {
        bool finished = false;
        float time = 0;                ///< the race clock at the finish
        float x = 0, y = 0, angle = 0; ///< the chassis at the finish (m, radians)
        friend bool operator==(const End&, const End&) = default;
    };

    std::string build; ///< ReplayBuildId() of the recording game
    std::int32_t mode = 1, level = 1, car = 1;
    std::uint64_t levelHash = 0; ///< LevelContentHash() of the level file raced
    bool useTimeUp = false;
    float timeUpValue = 30, timeUpExtra = 30;
    std::int32_t maxRevive = 3;
    std::vector<Frames> frames;
    std::vector<Controls> controls; ///< from the first physics step after the race was started
    std::vector<Command> commands;
    End end;

    /// The length of frame `index` (0: the first frame after the start); 1/60 s past the record.
    float FrameSeconds(std::uint64_t index) const;
    std::uint64_t FrameCount() const;
    /// The controls of physics step `index`; none past the record.
    std::uint8_t ControlsAt(std::uint64_t index) const;

    /// The race settings of the recording applied to `remote`.
    void ApplyRemote(RemoteConfig& remote) const;

    friend bool operator==(const Replay&, const Replay&) = default;
};

/// "<version> (<build number>)": replays play only on the build that recorded them.
std::string ReplayBuildId();
/// FNV-1a of the level's content text.
std::uint64_t LevelContentHash(std::string_view text);

std::vector<std::uint8_t> EncodeReplay(const Replay& replay);
/// The replay in `bytes`, or nullopt with `error` set (not a replay, damaged, cut short).
std::optional<Replay> DecodeReplay(std::span<const std::uint8_t> bytes, std::string* error = nullptr);

/// Why this replay cannot be played here ("recorded by 1.0.0 (3), this is 1.0.1 (4)"; "recorded
/// on a different mode 1 level 3"), or empty when it can. `levelText` is the level file raced now.
std::string ReplayMismatch(const Replay& replay, std::string_view levelText);

} // namespace Pellam
