#pragma once

#include "engine/resources/ContentErrors.h"
#include "engine/resources/JsonReader.h"

#include <filesystem>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

// Loading every data asset of one type from a resource folder, `root/folder/*.json`, such as
// content/AllyUnits or content/Grid/NewSlots.
namespace engine {

// The JSON files directly inside `root/folder`, ordered by file name compared byte by byte ("B.json"
// before "a.json" before "a2.json"), whatever order the file system lists them in. Subfolders are not
// entered: "Grid/NewSlots" is a folder of its own. Empty when the folder does not exist.
std::vector<std::filesystem::path> ListJsonFiles(const std::filesystem::path& root,
                                                 const std::filesystem::path& folder);

// True when `root/folder` is a folder; otherwise records a problem naming it.
bool CheckContentFolder(const std::filesystem::path& root, const std::filesystem::path& folder,
                        ContentErrors& errors);

// The parsed content of `file`, or nothing when it cannot be read, is larger than a content file can
// be, or fails the checks of JsonTextCheck (syntax, numbers too large, nesting too deep, a key twice in
// one object); every problem is recorded, a syntax error with the line and column where it was found.
std::optional<nlohmann::json> ParseJsonFile(const std::filesystem::path& file, ContentErrors& errors);

// The same for text already read; `file` names it in the problems. Never throws a parser error.
std::optional<nlohmann::json> ParseJsonText(std::string_view text, const std::filesystem::path& file,
                                            ContentErrors& errors);

// Every asset of type T in `root/folder`, in file-name order. Each file is parsed and handed to
// `T::Read(const JsonReader&)`, whose reader gives the file's stem as AssetName(). Every problem of every
// file is recorded in `errors`, and an asset whose file had any problem is left out of the result. A
// missing folder is recorded too.
template <ContentReadable T>
std::vector<T> LoadAll(const std::filesystem::path& root, const std::filesystem::path& folder,
                       ContentErrors& errors) {
    std::vector<T> assets;
    if (!CheckContentFolder(root, folder, errors)) {
        return assets;
    }
    for (const std::filesystem::path& file : ListJsonFiles(root, folder)) {
        const std::optional<nlohmann::json> json = ParseJsonFile(file, errors);
        if (!json) {
            continue;
        }
        const JsonReader reader(*json, file, errors, file.stem().string());
        T asset = T::Read(reader);
        if (!errors.HasErrorsIn(file)) {
            assets.push_back(std::move(asset));
        }
    }
    return assets;
}

} // namespace engine
