#pragma once

#include <functional>
#include <map>
#include <string>

namespace engine {

class Scene;

/// Scenes by name: each name has a builder that fills a fresh scene with its objects.
class SceneRegistry {
public:
    using Builder = std::function<void(Scene& _Scene)>;

    void Register(const std::string& _Name, Builder _Builder) { m_Builders[_Name] = std::move(_Builder); }
    bool Contains(const std::string& _Name) const { return m_Builders.contains(_Name); }
    const Builder* Find(const std::string& _Name) const {
        const auto found = m_Builders.find(_Name);
        return found != m_Builders.end() ? &found->second : nullptr;
    }

private:
    std::map<std::string, Builder> m_Builders;
};

} // namespace engine
