/*
 * Turns a recorded run into one JSON object on disk and back, and tells whether a run fits the
 * present game and content. The reading helpers throw a ReplayFieldError at the first bad field,
 * and ReadReplay turns it, like the JSON library's own exceptions, into a message for the caller.
 * The keys and array layouts written by ToJson must stay in step with those read by
 * ReplayFromJson, as a missing key fails the whole read. ContentHash gives the fingerprint that
 * ReplayMismatch compares with the one stored in the replay.
 */
#include "platform/common/Replay.h"

#include "platform/common/GameVersion.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <fstream>
#include <limits>
#include <sstream>

namespace platform {

namespace {

// The upper bound for each side of the screen; a double because Real takes its limits as doubles.
constexpr double c_MaxScreenPixels = 16384;

/// A field of a replay file that is missing or out of its range.
struct ReplayFieldError {
    std::string message;
};

// The result refers into the given object and must not outlive it.
const nlohmann::json& Member(const nlohmann::json& _Object, const char* _Field) {
    const auto found = _Object.find(_Field);
    if (found == _Object.end()) {
        throw ReplayFieldError{fmt::format("field \"{}\" is missing", _Field)};
    }
    return *found;
}

/// An integer field within [_Min, _Max].
long long Integer(const nlohmann::json& _Object, const char* _Field, long long _Min, long long _Max) {
    const nlohmann::json& value = Member(_Object, _Field);
    const auto outOfRange = [&] {
        return ReplayFieldError{
            fmt::format("field \"{}\" must be an integer between {} and {}", _Field, _Min, _Max)};
    };
    // The parser keeps non-negative integers as unsigned, and one of 2^63 or more would turn
    // negative as a signed value. Comparing with _Max before the cast refuses it; this needs a
    // _Max that is not negative. A seed of 4294967296 fails here against 4294967295.
    if (value.is_number_unsigned()) {
        const unsigned long long number = value.get<unsigned long long>();
        if (number > static_cast<unsigned long long>(_Max) || static_cast<long long>(number) < _Min) {
            throw outOfRange();
        }
        return static_cast<long long>(number);
    }
    // Negative integers get here, and so do values of other types: 3.0 is a real number to the
    // parser and is refused.
    if (!value.is_number_integer() || value.get<long long>() < _Min || value.get<long long>() > _Max) {
        throw outOfRange();
    }
    return value.get<long long>();
}

double Real(const nlohmann::json& _Value, const std::string& _Field, double _Min, double _Max) {
    // NaN would pass both range comparisons, since each is false for it, so finiteness is tested
    // first. Whole numbers are accepted too.
    if (!_Value.is_number() || !std::isfinite(_Value.get<double>()) || _Value.get<double>() < _Min ||
        _Value.get<double>() > _Max) {
        throw ReplayFieldError{
            fmt::format("field \"{}\" must be a number between {} and {}", _Field, _Min, _Max)};
    }
    return _Value.get<double>();
}

std::string Text(const nlohmann::json& _Object, const char* _Field) {
    const nlohmann::json& value = Member(_Object, _Field);
    if (!value.is_string()) {
        throw ReplayFieldError{fmt::format("field \"{}\" must be a text", _Field)};
    }
    return value.get<std::string>();
}

nlohmann::json SaveToJson(const engine::PreferenceStore::Values& _Save) {
    nlohmann::json save = nlohmann::json::array();
    // The kind is written beside each value so that reading restores the same type: an int 2 and a
    // float 2 stay apart.
    for (const auto& [key, value] : _Save) {
        if (const int* integer = std::get_if<int>(&value)) {
            save.push_back({key, "int", *integer});
        } else if (const float* real = std::get_if<float>(&value)) {
            save.push_back({key, "float", *real});
        } else {
            save.push_back({key, "text", std::get<std::string>(value)});
        }
    }
    return save;
}

engine::PreferenceStore::Values SaveFromJson(const nlohmann::json& _Save) {
    if (!_Save.is_array()) {
        throw ReplayFieldError{"field \"start_save\" must be a list"};
    }
    engine::PreferenceStore::Values save;
    for (std::size_t i = 0; i < _Save.size(); ++i) {
        const nlohmann::json& entry = _Save[i];
        const std::string field = fmt::format("start_save[{}]", i);
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() || !entry[1].is_string()) {
            throw ReplayFieldError{"field \"" + field +
                                   "\" must be [key, \"int\"|\"float\"|\"text\", value]"};
        }
        const std::string key = entry[0].get<std::string>();
        const std::string kind = entry[1].get<std::string>();
        // A value of 1.5 is refused here rather than cut to 1. The limits keep the cast within
        // int, and a double holds every 32-bit int exactly.
        if (kind == "int" && entry[2].is_number_integer()) {
            save[key] = static_cast<int>(
                Real(entry[2], field, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
        } else if (kind == "float" && entry[2].is_number()) {
            // A whole number is accepted for a float as well. A key listed twice keeps its last
            // value, whatever the kind.
            save[key] = entry[2].get<float>();
        } else if (kind == "text" && entry[2].is_string()) {
            save[key] = entry[2].get<std::string>();
        } else {
            throw ReplayFieldError{"field \"" + field +
                                   "\" must be [key, \"int\"|\"float\"|\"text\", value]"};
        }
    }
    return save;
}

std::vector<ReplayEvent> EventsFromJson(const nlohmann::json& _Events) {
    if (!_Events.is_array()) {
        throw ReplayFieldError{"field \"events\" must be a list"};
    }
    std::vector<ReplayEvent> events;
    events.reserve(_Events.size());
    for (std::size_t i = 0; i < _Events.size(); ++i) {
        const nlohmann::json& entry = _Events[i];
        const std::string field = fmt::format("events[{}]", i);
        if (!entry.is_array() || entry.size() != 4 || !entry[1].is_boolean()) {
            throw ReplayFieldError{"field \"" + field + "\" must be [frame, held, x, y]"};
        }
        ReplayEvent event;
        // Frames must strictly increase, because the player stops at the first event that is not
        // due yet: after an event on frame 7 the next may be on 8 at the earliest. The limit of
        // 1e15 lies below 2^53, so whole frame numbers pass through a double unchanged.
        const double first = events.empty() ? 0.0 : static_cast<double>(events.back().frame + 1);
        event.frame = static_cast<long long>(Real(entry[0], field + "[0]", first, 1e15));
        event.held = entry[1].get<bool>();
        event.position = {static_cast<float>(Real(entry[2], field + "[2]", -1e6, 1e6)),
                          static_cast<float>(Real(entry[3], field + "[3]", -1e6, 1e6))};
        events.push_back(event);
    }
    return events;
}

Replay ReplayFromJson(const nlohmann::json& _Json) {
    if (!_Json.is_object()) {
        throw ReplayFieldError{"it must hold one JSON object"};
    }
    // Checked before the other fields, so that a file of another format is reported as such and
    // not for a field it lacks.
    if (Integer(_Json, "format", 1, 1000) != Replay::c_Format) {
        throw ReplayFieldError{fmt::format("field \"format\" must be {}", Replay::c_Format)};
    }
    Replay replay;
    replay.version = Text(_Json, "version");
    replay.contentHash = Text(_Json, "content_hash");
    replay.seed =
        static_cast<std::uint32_t>(Integer(_Json, "seed", 0, std::numeric_limits<std::uint32_t>::max()));
    replay.scene = Text(_Json, "scene");
    replay.frames = static_cast<int>(Integer(_Json, "frames", 0, std::numeric_limits<int>::max()));
    replay.chapters = static_cast<int>(Integer(_Json, "chapters", 0, std::numeric_limits<int>::max()));
    replay.maxSeconds = Real(Member(_Json, "max_seconds"), "max_seconds", 1e-3, 1e9);
    replay.watchFrom = Integer(_Json, "watch_from", 0, std::numeric_limits<long long>::max());
    const nlohmann::json& screen = Member(_Json, "screen");
    if (!screen.is_array() || screen.size() != 2) {
        throw ReplayFieldError{"field \"screen\" must be [width, height]"};
    }
    // The sides are array elements without a name for Integer to look up, so they go through Real;
    // a width of 540.5 becomes 540.
    replay.screenWidth = static_cast<int>(Real(screen[0], "screen[0]", 1, c_MaxScreenPixels));
    replay.screenHeight = static_cast<int>(Real(screen[1], "screen[1]", 1, c_MaxScreenPixels));
    replay.startSave = SaveFromJson(Member(_Json, "start_save"));
    replay.events = EventsFromJson(Member(_Json, "events"));
    return replay;
}

} // namespace

nlohmann::json Replay::ToJson() const {
    nlohmann::json list = nlohmann::json::array();
    for (const ReplayEvent& event : events) {
        // The order carries the meaning and must match EventsFromJson. A float widens to double
        // exactly and is written with enough digits to read back the same, so the pointer returns
        // to the very same points.
        list.push_back({event.frame, event.held, event.position.x, event.position.y});
    }
    // The library makes an object of a braced list whose entries are all pairs led by a text; the
    // two screen numbers are no such pairs and stay an array.
    return {{"format", c_Format},
            {"version", version},
            {"content_hash", contentHash},
            {"seed", seed},
            {"scene", scene},
            {"frames", frames},
            {"chapters", chapters},
            {"max_seconds", maxSeconds},
            {"watch_from", watchFrom},
            {"screen", {screenWidth, screenHeight}},
            {"start_save", SaveToJson(startSave)},
            {"events", std::move(list)}};
}

std::optional<std::string> WriteReplay(const std::filesystem::path& _File, const Replay& _Replay) {
    std::ofstream file(_File, std::ios::trunc);
    file << _Replay.ToJson().dump() << '\n';
    // Closing writes out what is still buffered, so a full disk may show only now. A failed open
    // also leaves the stream in error, so the one check below covers both.
    file.close();
    if (!file) {
        return "cannot write the replay " + _File.string();
    }
    return std::nullopt;
}

std::variant<Replay, std::string> ReadReplay(const std::filesystem::path& _File) {
    std::ifstream file(_File);
    if (!file) {
        return "cannot read the replay " + _File.string();
    }
    // The library's exceptions share one base, so a failed parse and a failed conversion end in
    // the same handler.
    try {
        return ReplayFromJson(nlohmann::json::parse(file));
    } catch (const nlohmann::json::exception& _Error) {
        return "the replay " + _File.string() + " is not valid JSON: " + _Error.what();
    } catch (const ReplayFieldError& _Error) {
        return "the replay " + _File.string() + ": " + _Error.message;
    }
}

std::optional<std::string> ReplayMismatch(const Replay& _Replay, const std::string& _ContentHash) {
    // When both version and content differ, only the version is named.
    if (_Replay.version != c_GameVersion) {
        return fmt::format("it was made by version {} of the game, this is version {}", _Replay.version,
                           c_GameVersion);
    }
    if (_Replay.contentHash != _ContentHash) {
        return fmt::format("it was made with other content (hash {}, this content's is {})",
                           _Replay.contentHash, _ContentHash);
    }
    return std::nullopt;
}

std::string ContentHash(const std::filesystem::path& _ContentDir) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // With the error code, a missing or unreadable folder ends the walk instead of throwing. With
    // no files found, the result is the start value, cbf29ce484222325.
    for (auto it = std::filesystem::recursive_directory_iterator(_ContentDir, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        if (it->is_regular_file()) {
            // Kept relative, so the same content gives the same hash wherever its folder lies.
            files.push_back(std::filesystem::relative(it->path(), _ContentDir));
        }
    }
    // The walk's order is unspecified and the hash depends on order, so the paths are sorted
    // first.
    std::sort(files.begin(), files.end());
    // 64-bit FNV-1a over each file's relative path and bytes: it tells content apart, it guards nothing.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    const auto mix = [&hash](std::string_view _Bytes) {
        for (const char byte : _Bytes) {
            // Without the cast, a negative char would be sign-extended and flip the upper bits
            // too. The product wraps modulo 2^64, which is well defined for unsigned values.
            hash = (hash ^ static_cast<unsigned char>(byte)) * 0x100000001b3ull;
        }
    };
    for (const std::filesystem::path& file : files) {
        mix(file.generic_string());
        // The zero byte parts name from content: without it, a file "ab" holding "c" and a file
        // "a" holding "bc" would mix the same bytes. The length is given because a view made from
        // the literal alone would be empty.
        mix(std::string_view("\0", 1));
        std::ifstream in(_ContentDir / file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        mix(bytes.str());
    }
    return fmt::format("{:016x}", hash);
}

} // namespace platform
