#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>

namespace engine::testing {

// A fresh content root in the temporary folder, removed again with everything in it when the test ends.
class TempContentFolder {
public:
    TempContentFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tidewake-content-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            throw std::runtime_error("cannot create a temporary folder from " + pattern);
        }
        m_Root = pattern;
    }

    ~TempContentFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Root, ignored);
    }

    TempContentFolder(const TempContentFolder&) = delete;
    TempContentFolder& operator=(const TempContentFolder&) = delete;

    const std::filesystem::path& Root() const { return m_Root; }

    // Writes `text` to `relative` under the root, creating its folders, and returns the full path.
    std::filesystem::path Write(const std::filesystem::path& relative, std::string_view text) const {
        const std::filesystem::path path = m_Root / relative;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }

    // Creates the folder `relative` under the root.
    void MakeFolder(const std::filesystem::path& relative) const {
        std::filesystem::create_directories(m_Root / relative);
    }

private:
    std::filesystem::path m_Root;
};

} // namespace engine::testing
