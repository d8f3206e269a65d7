/*
 * Gives ids to stat names outside the fixed list and turns ids back into text. Each engine context
 * has its own table, whose ids continue after the known ones, so such an id must be resolved in
 * the context that issued it.
 */
#include "game/stats/StatName.h"

#include "engine/core/EngineContext.h"

#include <cassert>
#include <map>
#include <vector>

namespace game {

namespace {

/// The names of one engine context that are not among Constants, with their ids after the known ones.
struct ContextStatNames {
    // The entry at index i has the id c_KnownNames.size() + i, so entries must not be removed or
    // reordered.
    std::vector<std::string> texts;
    std::map<std::string, std::uint32_t, std::less<>> ids;
};

ContextStatNames& CurrentNames() {
    return engine::CurrentContext().ClassWide<ContextStatNames>();
}

} // namespace

std::uint32_t StatName::InternInContext(std::string_view _Text) {
    assert(engine::HasCurrentContext() && "a stat name outside Constants needs an engine context");
    ContextStatNames& names = CurrentNames();
    if (const auto found = names.ids.find(_Text); found != names.ids.end()) {
        return found->second;
    }
    // Taken before the text is appended: with 24 known names, the first new name gets 24 and the
    // next 25.
    const auto id = static_cast<std::uint32_t>(c_KnownNames.size() + names.texts.size());
    names.texts.emplace_back(_Text);
    names.ids.emplace(std::string(_Text), id);
    return id;
}

std::string StatName::Text() const {
    if (m_Id < c_KnownNames.size()) {
        return std::string(c_KnownNames[m_Id]);
    }
    const std::vector<std::string>& texts = CurrentNames().texts;
    const std::size_t index = m_Id - c_KnownNames.size();
    // An id beyond this context's table gives an empty string.
    return index < texts.size() ? texts[index] : std::string();
}

} // namespace game
