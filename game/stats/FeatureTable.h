#pragma once

#include <map>
#include <string>
#include <vector>

namespace game {

/// Named features of an attack behaviour, each with its float parameters.
using FeatureTable = std::map<std::string, std::vector<float>, std::less<>>;

} // namespace game
