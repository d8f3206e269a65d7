/*
 * Keeps factories by template name and builds objects from them on request. Registering a name
 * again replaces its factory. Instantiate creates the root object, lets the factory fill it and
 * returns the component the factory gives back; an unknown name is logged and yields nullptr
 * before anything is created.
 */
#include "engine/templates/TemplateRegistry.h"

#include "engine/core/Scene.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

void TemplateRegistry::Register(const std::string& _Name, Factory _Factory) {
    m_Factories[_Name] = std::move(_Factory);
}

bool TemplateRegistry::Contains(const std::string& _Name) const {
    return m_Factories.contains(_Name);
}

std::vector<std::string> TemplateRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, factory] : m_Factories) {
        names.push_back(name);
    }
    // Sorted so that the result does not depend on the map's own order.
    std::sort(names.begin(), names.end());
    return names;
}

Component* TemplateRegistry::Instantiate(Scene& _Scene, const std::string& _Name, Transform* _Parent) const {
    const auto found = m_Factories.find(_Name);
    if (found == m_Factories.end()) {
        LogError("Unknown template \"" + _Name + "\"");
        return nullptr;
    }
    GameObject& root = _Scene.CreateGameObject(_Name, _Parent);
    // Inactive while the factory works on it; activated once the factory has returned.
    root.SetActive(false);
    Component& built = found->second(root);
    root.SetActive(true);
    return &built;
}

void TemplateRegistry::ReportWrongType(const std::string& _Name) {
    LogError("Template \"" + _Name + "\" does not build the expected component");
}

} // namespace engine
