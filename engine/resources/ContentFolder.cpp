/*
 * Finds content files and turns their text into JSON values, recording problems in the caller's
 * ContentErrors instead of throwing them. A file passes a size limit, is read whole, and then goes
 * through JsonTextCheck before the parser sees it. An empty optional tells the caller that there
 * is no value to use.
 */
#include "engine/resources/ContentFolder.h"

#include "engine/resources/JsonTextCheck.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

namespace engine {
namespace {

/// The largest content file read. Real files are a few kilobytes; the bound keeps a stray or hostile
/// file from taking the memory of the whole game.
constexpr std::uintmax_t c_LargestContentFile = 16u << 20;

} // namespace

// Looks at the folder's direct entries only, and the extension must be exactly ".json" in lower
// case. A folder that cannot be opened gives an empty list with no error recorded;
// CheckContentFolder is the one that reports it.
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
    // Directory order is unspecified, so sorting makes the load order repeatable. Names compare as
    // text: "level_10.json" comes before "level_2.json".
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
    // Asked only to word the report: a file in the folder's place reads differently from nothing
    // at all.
    const bool exists = std::filesystem::exists(path, error);
    errors.Add(
        ContentError{path, "", "a content folder", exists ? "something that is not a folder" : "nothing"});
    return false;
}

std::optional<nlohmann::json> ParseJsonFile(const std::filesystem::path& file, ContentErrors& errors) {
    std::error_code sizeError;
    const std::uintmax_t size = std::filesystem::file_size(file, sizeError);
    // A size that cannot be read is not reported here; the open below then decides. The limit is
    // 16777216 bytes, and a file of exactly that size still passes.
    if (!sizeError && size > c_LargestContentFile) {
        errors.Add(ContentError{file, "",
                                "a file of at most " + std::to_string(c_LargestContentFile >> 20) + " MiB",
                                std::to_string(size) + " bytes"});
        return std::nullopt;
    }
    // Binary mode keeps line endings untranslated, so the text is the file's exact bytes.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        errors.Add(ContentError{file, "", "a readable file", "a file that cannot be opened"});
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // Reaching the end of the file does not set bad(), so this catches only real read failures.
    if (stream.bad()) {
        errors.Add(ContentError{file, "", "a readable file", "a read error"});
        return std::nullopt;
    }
    return ParseJsonText(text, file, errors);
}

std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::filesystem::path& file,
                                            ContentErrors& errors) {
    if (!JsonTextCheck::Check(text, file, errors)) {
        return std::nullopt;
    }
    // The check read the same text, so this parse succeeds; nothing the parser throws may leave here.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // Turns a parser exception into a recorded problem, and control then falls through to the
        // empty result.
        errors.Add(ContentError{file, "", "well-formed JSON", error.what()});
    }
    return std::nullopt;
}

} // namespace engine
