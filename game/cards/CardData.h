#pragma once

#include <filesystem>
#include <glm/glm.hpp>
#include <string>

namespace engine {
class JsonReader;
}

namespace game {

/// A card offered between waves: what it does when picked, whether it may be offered now, how often it
/// may be picked in a chapter, and how it looks (icon, text, background). The definitions are content
/// of "Cards", shared by the chapters; the few values a card prepares for an offer (Init) are written on
/// the definition itself.
class CardData {
public:
    virtual ~CardData() = default;

    /// Base of the card's pick key.
    std::string m_Key;
    /// Description with placeholders ("{HealAmount}", "{Damage}", ...).
    std::string m_RawDesc;
    /// Background colour of the card on screen.
    glm::vec4 m_BackColor{1.f};
    /// The content file the card was read from, for messages.
    std::filesystem::path m_SourceFile;

    /// Whether the card may be offered now.
    virtual bool IsElligible() const { return true; }
    /// Prepares the card just before it is offered.
    virtual void Init() {}
    /// The card's effect.
    virtual void Select() = 0;
    /// The key its picks are counted under.
    virtual std::string GetPickKey() const { return m_Key; }
    /// How often it may be picked in a chapter; -1 means no limit.
    virtual int GetMaxPickCount() const = 0;
    virtual std::string GetIcon() const = 0;
    /// The tint of the icon: white (the sprite as it is) unless the card shows a unit kind's icon.
    virtual glm::vec4 GetIconColor() const { return glm::vec4(1.f); }
    /// The description with its placeholders filled.
    virtual std::string GetDesc() const { return m_RawDesc; }

    /// The same text as the stat formatting of the unit screens.
    static std::string GetFormatedValue(float _Value, bool _ToPercent, bool _IsMultiplier, int _DigitCount,
                                        bool _DisplaySign);

protected:
    CardData() = default;
    CardData(const CardData&) = default;
    CardData& operator=(const CardData&) = default;

    /// Reads the fields above; an empty key is recorded.
    void ReadCardFields(const engine::JsonReader& _Reader);
};

/// Reads a pick limit: -1 (no limit) or from 0 to 1000; anything else is recorded against the field.
int ReadPickLimit(const engine::JsonReader& _Reader, const char* _Field);
/// Reads "m_HasLifeCondition" and "m_LifeRange" (two shares of life with 0 ≤ min ≤ max ≤ 1).
void ReadLifeCondition(const engine::JsonReader& _Reader, bool& _HasCondition, glm::vec2& _Range);
/// Whether the raft's life share lies within the range, both ends included; false without a raft.
bool IsRaftLifeInRange(const glm::vec2& _Range);
/// Whether a count is under a limit, -1 being no limit.
bool IsUnderLimit(int _Count, int _Limit);
/// The eligibility of the raft's cards: the card's picks under its limit and, with a life condition,
/// the raft's life share in the range.
bool IsRaftCardElligible(const CardData& _Card, int _MaxPickCount, bool _HasLifeCondition,
                         const glm::vec2& _LifeRange);

} // namespace game
