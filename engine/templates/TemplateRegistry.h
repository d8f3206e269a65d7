#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class GameObject;
class Transform;
class Scene;

/// Named factories that build object hierarchies. Data assets name templates by string; the names are
/// checked when content loads. A factory receives an inactive root object named after the template,
/// fills it and returns its root component; the root is switched on afterwards, so every Awake of the
/// hierarchy runs once it is complete.
class TemplateRegistry {
public:
    using Factory = std::function<Component&(GameObject& _Root)>;

    void Register(const std::string& _Name, Factory _Factory);
    bool Contains(const std::string& _Name) const;
    /// Every registered name, in alphabetical order.
    std::vector<std::string> Names() const;

    /// Builds the template under the parent (or at the scene root); nullptr, with an error logged, for an
    /// unknown name.
    Component* Instantiate(Scene& _Scene, const std::string& _Name, Transform* _Parent = nullptr) const;

    /// Builds the template and returns its root component as T (nullptr, logged, if it is not a T).
    template <class T>
    T* Instantiate(Scene& _Scene, const std::string& _Name, Transform* _Parent = nullptr) const {
        Component* root = Instantiate(_Scene, _Name, _Parent);
        T* typed = dynamic_cast<T*>(root);
        if (root != nullptr && typed == nullptr) {
            ReportWrongType(_Name);
        }
        return typed;
    }

private:
    static void ReportWrongType(const std::string& _Name);

    /// Hashes a name once per building instead of comparing it down a tree: enemies, their models,
    /// planks and effects are built by name thousands of times a wave.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view _Name) const { return std::hash<std::string_view>{}(_Name); }
    };
    std::unordered_map<std::string, Factory, NameHash, std::equal_to<>> m_Factories;
};

} // namespace engine
