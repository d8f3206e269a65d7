#include "engine/resources/JsonTextCheck.h"

#include <nlohmann/json.hpp>

#include <set>
#include <vector>

namespace engine {
namespace {

/// The longest key or text shown back in a message.
constexpr std::size_t c_LongestShownToken = 60;

std::string Shortened(std::string_view _Text) {
    if (_Text.size() <= c_LongestShownToken) {
        return std::string(_Text);
    }
    return std::string(_Text.substr(0, c_LongestShownToken - 3)) + "...";
}

// A JSON pointer token: "~" and "/" inside a name are escaped as "~0" and "~1".
std::string PointerToken(std::string_view _Name) {
    std::string token;
    for (const char c : _Name) {
        token += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return token;
}

/// "at line L, column C" for a byte offset into the text, counted as an editor counts them.
std::string Place(std::string_view _Text, std::size_t _Offset) {
    std::size_t line = 1;
    std::size_t column = 1;
    for (std::size_t index = 0; index < _Offset && index < _Text.size(); ++index) {
        if (_Text[index] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "at line " + std::to_string(line) + ", column " + std::to_string(column);
}

/// The parser's message with its "[json.exception.parse_error.101] parse error " prefix taken off,
/// leaving "at line 3, column 5: syntax error while parsing ...".
std::string SyntaxErrorDetail(const std::string& _Message) {
    const std::size_t start = _Message.find("at line ");
    return start == std::string::npos ? _Message : _Message.substr(start);
}

/// The event handler the parser calls for every token; it keeps the path to the current value.
class Checker {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    Checker(std::string_view _Text, const std::filesystem::path& _File, ContentErrors& _Errors)
        : m_Text(_Text), m_File(_File), m_Errors(_Errors) {}

    bool Found() const { return m_Found; }

    bool null() { return Value(); }
    bool boolean(bool) { return Value(); }
    bool number_integer(number_integer_t) { return Value(); }
    bool number_unsigned(number_unsigned_t) { return Value(); }
    bool number_float(number_float_t, const string_t&) { return Value(); }
    bool string(string_t&) { return Value(); }
    bool binary(binary_t&) { return Value(); }

    bool start_object(std::size_t) { return Open(true); }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(false); }
    bool end_array() { return Close(); }

    bool key(string_t& _Key) {
        Level& level = m_Levels.back();
        level.token = PointerToken(_Key);
        if (!level.keys.insert(_Key).second) {
            Add(Pointer(), "keys that appear once in each object",
                "\"" + Shortened(_Key) + "\" a second time (only one of the values would count)");
        }
        return true;
    }

    bool parse_error(std::size_t _Position, const std::string& _LastToken,
                     const nlohmann::detail::exception& _Error) {
        // The parser reports a number beyond a double's range as an out_of_range error (406).
        if (dynamic_cast<const nlohmann::json::out_of_range*>(&_Error) != nullptr) {
            Add(NextValuePointer(), "a number within the range of a double",
                Shortened(_LastToken) + " " + Place(m_Text, _Position - _LastToken.size()));
        } else {
            Add("", "well-formed JSON", "a syntax error " + SyntaxErrorDetail(_Error.what()));
        }
        return false;
    }

private:
    struct Level {
        bool isObject = false;
        std::size_t nextIndex = 0; // arrays: the index the next element takes
        std::string token;         // the current element's pointer token
        std::set<std::string> keys;
    };

    // A value begins: in an array it takes the next index.
    void Enter() {
        if (!m_Levels.empty() && !m_Levels.back().isObject) {
            m_Levels.back().token = std::to_string(m_Levels.back().nextIndex++);
        }
    }

    bool Value() {
        Enter();
        return true;
    }

    bool Open(bool _IsObject) {
        Enter();
        if (m_Levels.size() >= c_MaxContentNesting) {
            Add(Pointer(),
                "arrays and objects nested at most " + std::to_string(c_MaxContentNesting) + " deep",
                "deeper nesting");
            return false; // nothing deeper can be read safely
        }
        m_Levels.push_back(Level{_IsObject, 0, {}, {}});
        return true;
    }

    bool Close() {
        m_Levels.pop_back();
        return true;
    }

    std::string Pointer() const {
        std::string pointer;
        for (const Level& level : m_Levels) {
            pointer += "/" + level.token;
        }
        return pointer;
    }

    // Where the value being read when parsing stopped would have gone.
    std::string NextValuePointer() const {
        if (m_Levels.empty() || m_Levels.back().isObject) {
            return Pointer();
        }
        return Pointer().substr(0, Pointer().size() - m_Levels.back().token.size()) +
               std::to_string(m_Levels.back().nextIndex);
    }

    void Add(std::string _Pointer, std::string _Expected, std::string _Found) {
        m_Found = true;
        m_Errors.Add(ContentError{m_File, std::move(_Pointer), std::move(_Expected), std::move(_Found)});
    }

    std::string_view m_Text;
    const std::filesystem::path& m_File;
    ContentErrors& m_Errors;
    std::vector<Level> m_Levels;
    bool m_Found = false;
};

} // namespace

bool JsonTextCheck::Check(std::string_view _Text, const std::filesystem::path& _File,
                          ContentErrors& _Errors) {
    Checker checker(_Text, _File, _Errors);
    const bool parsed = nlohmann::json::sax_parse(_Text, &checker);
    return parsed && !checker.Found();
}

} // namespace engine
