#pragma once

#include "game/stats/ModifierType.h"
#include "game/stats/StatName.h"

#include <optional>
#include <string_view>
#include <vector>

namespace game {

/// What the rest of the game uses to read and change the stats of a unit or behaviour without knowing
/// its class. Stat names convert from strings, so content can name stats by text.
class IStatModifier {
public:
    virtual ~IStatModifier() = default;

    virtual bool HasStat(StatName _Key) const = 0;
    /// The stat with its temporary modifiers folded in; 0 when the object does not have it.
    virtual float GetStat(StatName _Key) const = 0;
    virtual void ApplyStatModifier(StatName _Key, float _Value, ModifierType _Modifier) = 0;
    /// A modifier that the applier (_Identifier) can withdraw exactly; one per applier and stat.
    virtual void ApplyTempStatModifier(StatName _Key, int _Identifier, float _Value,
                                       ModifierType _Modifier) = 0;
    virtual void UnapplyTempStatModifier(StatName _Key, int _Identifier) = 0;
    virtual bool HasFeature(std::string_view _Key) const = 0;
    /// The feature's parameters, or nothing.
    virtual std::optional<std::vector<float>> GetFeature(std::string_view _Key) const = 0;
    virtual void EnableFeature(std::string_view _Key, std::vector<float> _Params) = 0;
    virtual void DisableFeature(std::string_view _Key) = 0;

protected:
    IStatModifier() = default;
    IStatModifier(const IStatModifier&) = default;
    IStatModifier& operator=(const IStatModifier&) = default;
};

} // namespace game
