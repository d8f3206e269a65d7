#pragma once

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "engine/resources/JsonReader.h"

#include <glm/glm.hpp>
#include <string>

namespace game {

/// One step of the tutorial: the base of the intro and of the upgrade tutorial. It knows whether it is
/// running and whether it was completed, and remembers its completion in the save store under "Tuto"
/// followed by its save key.
class TutoStep : public engine::Component {
public:
    using OnTutoStepDone = engine::Event<TutoStep*>;

    /// One sentence of the tutorial and where its box sits: the box's anchored height and its height.
    struct TutoLine {
        std::string m_Text;
        float m_YPos = 0.f;
        float m_YSize = 0.f;

        static TutoLine Read(const engine::JsonReader& _Reader);
    };

    using engine::Component::Component;

    /// Raised when the step ends, with the step itself.
    OnTutoStepDone onTutoStepDone;

    /// Set on the scene object.
    void SetSaveKey(std::string _SaveKey) { m_SaveKey = std::move(_SaveKey); }
    const std::string& GetSaveKey() const { return m_SaveKey; }

    /// Starts the step; the base only marks it as running.
    virtual void Play() { m_IsPlaying = true; }
    /// Ends a running step: it is saved as done (held until the next flush) and onTutoStepDone is
    /// raised. A step that is not running ignores it, so a second End does nothing.
    virtual void End();

    bool IsPlaying() const { return m_IsPlaying; }
    /// Done when the store holds exactly 1 under "Tuto" + the save key.
    bool IsDone() const;

protected:
    bool WantsFrameCalls() const override { return false; }

    bool m_IsPlaying = false;

private:
    std::string m_SaveKey;
};

/// A highlight's size as content gives it: both sides above 0 and at most 10000 interface units.
bool IsLayoutSize(const glm::vec2& _Size);

} // namespace game
