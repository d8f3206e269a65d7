#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// The combat panel of the preparation screen. This first form holds the chapter text; its play button
/// and layout come with the preparation screen work.
class PanelUI_Combat : public engine::Component {
public:
    using engine::Component::Component;

    void SetChapter(const std::string& _Text) { m_ChapterText = _Text; }
    const std::string& GetChapterText() const { return m_ChapterText; }

private:
    std::string m_ChapterText;
};

} // namespace game
