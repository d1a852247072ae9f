/*
 * Stores a race replay as compact bytes, reads it back and tells whether it fits this build and
 * level. EncodeReplay and Decode walk the same fields in the same order with nothing in the bytes
 * to name them, so a change to one needs the same change in the other. Frame times and controls
 * are kept as runs of equal values, which the lookup methods walk from the start. Reader throws on
 * bad input, and DecodeReplay turns that into nullopt with a reason.
 */
#include "race/replay/Replay.h"

#include "engine/AppInfo.h"

#include <bit>
#include <fmt/format.h>
#include <stdexcept>

namespace Pellam {
namespace {

constexpr std::string_view kMagic = "TFRP";
// Decode accepts this value alone, so raising it makes replays written with the earlier value
// unreadable.
constexpr std::uint8_t kFormat = 1;
constexpr float kFrameAfterRecord = 1.0f / 60.0f;

class Writer {
public:
    std::vector<std::uint8_t> bytes;

    void Varint(std::uint64_t value) {
        // Seven bits go into a byte, lowest first, and the top bit says that more follow: 300
        // becomes 0xAC 0x02, and values below 128 take one byte.
        while (value >= 0x80) {
            bytes.push_back(static_cast<std::uint8_t>(value | 0x80));
            value >>= 7;
        }
        bytes.push_back(static_cast<std::uint8_t>(value));
    }
    void Signed(std::int64_t value) {
        // Zigzag order puts the sign in the lowest bit, so 0, -1, 1, -2 become 0, 1, 2, 3. Without
        // it a small negative number would take ten bytes.
        Varint((static_cast<std::uint64_t>(value) << 1) ^ static_cast<std::uint64_t>(value >> 63));
    }
    void Float(float value) {
        // The bit pattern is written lowest byte first whatever the machine's byte order, so a
        // float comes back exactly as it was.
        const auto bits = std::bit_cast<std::uint32_t>(value);
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<std::uint8_t>(bits >> (8 * i)));
    }
    void Text(std::string_view text) {
        Varint(text.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
};

/// Reads what Writer wrote; throws std::runtime_error on bytes that run out or make no sense.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes(bytes) {}

    std::uint8_t Byte() {
        if (at >= bytes.size()) throw std::runtime_error("the file is cut short");
        return bytes[at++];
    }
    std::uint64_t Varint() {
        std::uint64_t value = 0;
        // Shifts run from 0 to 63, so at most ten bytes are read before the number is refused.
        for (int shift = 0; shift < 64; shift += 7) {
            const std::uint8_t byte = Byte();
            value |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if ((byte & 0x80) == 0) return value;
        }
        throw std::runtime_error("a number is too long");
    }
    std::int64_t Signed() {
        const std::uint64_t v = Varint();
        // Undoes the zigzag: 3 gives 1 ^ -1 = -2, and 2 gives 1 ^ 0 = 1.
        return static_cast<std::int64_t>(v >> 1) ^ -static_cast<std::int64_t>(v & 1);
    }
    std::int32_t Int32() {
        const std::int64_t v = Signed();
        if (v < INT32_MIN || v > INT32_MAX) throw std::runtime_error("a number is out of range");
        return static_cast<std::int32_t>(v);
    }
    std::uint32_t Count() {
        const std::uint64_t v = Varint();
        if (v > UINT32_MAX) throw std::runtime_error("a count is out of range");
        return static_cast<std::uint32_t>(v);
    }
    /// A list length: each entry takes at least a byte, so no more than the bytes left.
    std::size_t Length() {
        const std::uint64_t v = Varint();
        // Subtracting cannot wrap, as at never passes the size, while adding v to at could. The
        // check comes before callers resize a list, so a damaged length cannot ask for a huge
        // allocation.
        if (v > bytes.size() - at) throw std::runtime_error("a list is longer than the file");
        return static_cast<std::size_t>(v);
    }
    float Float() {
        std::uint32_t bits = 0;
        for (int i = 0; i < 4; ++i)
            bits |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        return std::bit_cast<float>(bits);
    }
    std::string Text() {
        const std::size_t size = Length();
        std::string text(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                         bytes.begin() + static_cast<std::ptrdiff_t>(at + size));
        at += size;
        return text;
    }
    bool Done() const { return at == bytes.size(); }

private:
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

void Decode(Reader& in, Replay& replay) {
    for (char c : kMagic)
        if (in.Byte() != static_cast<std::uint8_t>(c)) throw std::runtime_error("not a Trail Flip replay");
    if (const std::uint8_t format = in.Byte(); format != kFormat)
        throw std::runtime_error(fmt::format("replay format {} is not known to this game", format));
    replay.build = in.Text();
    replay.mode = in.Int32();
    replay.level = in.Int32();
    replay.car = in.Int32();
    // The bytes are OR-ed in below, so the value has to start at zero.
    replay.levelHash = 0;
    for (int i = 0; i < 8; ++i)
        replay.levelHash |= static_cast<std::uint64_t>(in.Byte()) << (8 * i);
    replay.useTimeUp = in.Byte() != 0;
    replay.timeUpValue = in.Float();
    replay.timeUpExtra = in.Float();
    replay.maxRevive = in.Int32();
    replay.frames.resize(in.Length());
    for (Replay::Frames& run : replay.frames) {
        run.count = in.Count();
        run.seconds = in.Float();
    }
    replay.controls.resize(in.Length());
    for (Replay::Controls& run : replay.controls) {
        const std::uint64_t packed = in.Varint();
        // The varint carries 64 bits, so the step count is checked before it is narrowed to 32.
        if ((packed >> 4) > UINT32_MAX) throw std::runtime_error("a run of controls is out of range");
        run.steps = static_cast<std::uint32_t>(packed >> 4);
        run.bits = static_cast<std::uint8_t>(packed & 0xf);
    }
    replay.commands.resize(in.Length());
    std::uint32_t frame = 0;
    for (Replay::Command& command : replay.commands) {
        // Commands hold the distance from the one before: stored 10, 0, 15 gives frames 10, 10 and
        // 25.
        frame += in.Count();
        command.frame = frame;
        const std::uint8_t kind = in.Byte();
        // Resume is the highest value let through; a command numbered above it needs this bound
        // raised.
        if (kind > static_cast<std::uint8_t>(ReplayCommand::Resume))
            throw std::runtime_error("an unknown command");
        command.command = static_cast<ReplayCommand>(kind);
    }
    replay.end.finished = in.Byte() != 0;
    replay.end.time = in.Float();
    replay.end.x = in.Float();
    replay.end.y = in.Float();
    replay.end.angle = in.Float();
    // Left-over bytes mean that the fields were not read as they were written, so the replay is
    // refused.
    if (!in.Done()) throw std::runtime_error("the file goes on after the replay");
}

} // namespace

float Replay::FrameSeconds(std::uint64_t index) const {
    for (const Frames& run : frames) {
        // The index is made relative to the run at hand: with runs of 3 and 5 frames, index 4
        // becomes 1 in the second. A run of zero frames is passed over.
        if (index < run.count) return run.seconds;
        index -= run.count;
    }
    return kFrameAfterRecord;
}

std::uint64_t Replay::FrameCount() const {
    // Summed in 64 bits, since the 32-bit run counts could overflow together.
    std::uint64_t count = 0;
    for (const Frames& run : frames)
        count += run.count;
    return count;
}

std::uint8_t Replay::ControlsAt(std::uint64_t index) const {
    for (const Controls& run : controls) {
        if (index < run.steps) return run.bits;
        index -= run.steps;
    }
    // Past the recorded steps no control is held.
    return 0;
}

void Replay::ApplyRemote(RemoteConfig& remote) const {
    // Puts the recorded race rules in place of the current ones; the other settings in remote are
    // left as they are.
    remote.UseTimeUp = useTimeUp;
    remote.TimeUpValue = timeUpValue;
    remote.TimeUpExtra = timeUpExtra;
    remote.MaxRevive = maxRevive;
}

std::string ReplayBuildId() {
    return fmt::format("{} ({})", tf::AppInfo::version(), tf::AppInfo::buildNumber());
}

std::uint64_t LevelContentHash(std::string_view text) {
    // This is 64-bit FNV-1a: XOR first, then multiply. The cast to an unsigned byte keeps the hash
    // the same where char is signed, and a change to the constants or the order would make
    // recorded hashes stop matching.
    std::uint64_t hash = 14695981039346656037ull;
    for (char c : text) {
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::vector<std::uint8_t> EncodeReplay(const Replay& replay) {
    Writer out;
    for (char c : kMagic)
        out.bytes.push_back(static_cast<std::uint8_t>(c));
    out.bytes.push_back(kFormat);
    out.Text(replay.build);
    out.Signed(replay.mode);
    out.Signed(replay.level);
    out.Signed(replay.car);
    // Eight fixed bytes, because a hash usually has high bits set and would take nine or ten as a
    // varint.
    for (int i = 0; i < 8; ++i)
        out.bytes.push_back(static_cast<std::uint8_t>(replay.levelHash >> (8 * i)));
    out.bytes.push_back(replay.useTimeUp ? 1 : 0);
    out.Float(replay.timeUpValue);
    out.Float(replay.timeUpExtra);
    out.Signed(replay.maxRevive);
    out.Varint(replay.frames.size());
    for (const Replay::Frames& run : replay.frames) {
        out.Varint(run.count);
        out.Float(run.seconds);
    }
    out.Varint(replay.controls.size());
    for (const Replay::Controls& run : replay.controls)
        out.Varint(static_cast<std::uint64_t>(run.steps) << 4 | (run.bits & 0xf));
    out.Varint(replay.commands.size());
    std::uint32_t frame = 0;
    for (const Replay::Command& command : replay.commands) {
        // Commands in frame order give small distances and so short varints.
        out.Varint(command.frame - frame);
        frame = command.frame;
        out.bytes.push_back(static_cast<std::uint8_t>(command.command));
    }
    out.bytes.push_back(replay.end.finished ? 1 : 0);
    out.Float(replay.end.time);
    out.Float(replay.end.x);
    out.Float(replay.end.y);
    out.Float(replay.end.angle);
    // A member is not moved by a plain return, so the move is spelled out to avoid copying the
    // buffer.
    return std::move(out.bytes);
}

std::optional<Replay> DecodeReplay(std::span<const std::uint8_t> bytes, std::string* error) {
    Replay replay;
    Reader in(bytes);
    try {
        Decode(in, replay);
    } catch (const std::exception& e) {
        if (error) *error = e.what();
        // Decode fills the replay as it goes, so after a failure the half-filled one is dropped.
        return std::nullopt;
    }
    return replay;
}

std::string ReplayMismatch(const Replay& replay, std::string_view levelText) {
    // The build is compared first, so a replay that differs in both build and level reports the
    // build. An empty string means that both match.
    if (replay.build != ReplayBuildId())
        return fmt::format("recorded by Trail Flip {}, this is {}", replay.build, ReplayBuildId());
    if (replay.levelHash != LevelContentHash(levelText))
        return fmt::format("recorded on another version of mode {} level {}", replay.mode, replay.level);
    return {};
}

} // namespace Pellam
