#pragma once

#include <cxxabi.h>
#include <memory>
#include <string>
#include <typeinfo>

namespace game {

/// The class name without its namespaces ("GameManager"), as shown in the game's messages.
template <class T>
std::string SimpleClassName() {
    int status = 0;
    const std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(typeid(T).name(), nullptr, nullptr, &status), std::free);
    std::string name = status == 0 && demangled ? demangled.get() : typeid(T).name();
    const auto templateStart = name.find('<');
    const auto lastScope = name.rfind("::", templateStart);
    return lastScope == std::string::npos ? name : name.substr(lastScope + 2);
}

} // namespace game
