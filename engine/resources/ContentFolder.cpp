#include "engine/resources/ContentFolder.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace engine {
namespace {

// nlohmann's message with its "[json.exception.parse_error.101] parse error " prefix taken off, leaving
// "at line 3, column 5: syntax error while parsing ...".
std::string SyntaxErrorDetail(const nlohmann::json::parse_error& error) {
    const std::string message = error.what();
    const std::size_t start = message.find("at line ");
    return start == std::string::npos ? message : message.substr(start);
}

} // namespace

std::vector<std::filesystem::path> ListJsonFiles(const std::filesystem::path& root,
                                                 const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (std::filesystem::directory_iterator entry(root / folder, error), end; !error && entry != end;
         entry.increment(error)) {
        if (entry->path().extension() == ".json" && entry->is_regular_file(error)) {
            files.push_back(entry->path());
        }
    }
    std::sort(files.begin(), files.end(), [](const std::filesystem::path& a, const std::filesystem::path& b) {
        return a.filename().string() < b.filename().string();
    });
    return files;
}

bool CheckContentFolder(const std::filesystem::path& root, const std::filesystem::path& folder,
                        ContentErrors& errors) {
    const std::filesystem::path path = root / folder;
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return true;
    }
    const bool exists = std::filesystem::exists(path, error);
    errors.Add(
        ContentError{path, "", "a content folder", exists ? "something that is not a folder" : "nothing"});
    return false;
}

std::optional<nlohmann::json> ParseJsonFile(const std::filesystem::path& file, ContentErrors& errors) {
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        errors.Add(ContentError{file, "", "a readable file", "a file that cannot be opened"});
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    if (stream.bad()) {
        errors.Add(ContentError{file, "", "a readable file", "a read error"});
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::parse_error& error) {
        errors.Add(ContentError{file, "", "well-formed JSON", "a syntax error " + SyntaxErrorDetail(error)});
    }
    return std::nullopt;
}

} // namespace engine
