#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Slider;
class Toggle;
} // namespace engine

namespace game {

template <class Owner>
struct PanelDeclaration;

/// The sound rows of a settings popup: sound effects and music, each a toggle that turns it on or off and
/// a slider for its volume. They show the saved settings whenever they are shown, and a change by the
/// player goes to the sound manager, which stores it and plays by it at once. The settings popup and the
/// fight's pause popup both carry them, so both read and write the same settings.
class SoundSettingsUI : public engine::Component {
public:
    using Component::Component;

    /// Its parts, in the file of the popup that carries it.
    static const PanelDeclaration<SoundSettingsUI>& Declaration();

    /// Sets the controls to the stored settings without raising their changes (the popup that carries
    /// the rows calls it when its scene starts; the rows themselves whenever they are shown).
    void ShowSavedSettings();

    void OnSoundEffectsToggle(bool _IsOn);
    void OnMusicToggle(bool _IsOn);
    void OnSoundEffectsVolume(float _Volume);
    void OnMusicVolume(float _Volume);

    engine::Toggle* GetSoundEffectsToggle() const { return m_SoundEffectsToggle.Get(); }
    engine::Toggle* GetMusicToggle() const { return m_MusicToggle.Get(); }
    engine::Slider* GetSoundEffectsSlider() const { return m_SoundEffectsSlider.Get(); }
    engine::Slider* GetMusicSlider() const { return m_MusicSlider.Get(); }

protected:
    /// A popup shown again shows what is stored now (the other popup may have changed it).
    void OnEnable() override;
    bool WantsFrameCalls() const override { return false; }

private:
    engine::Ref<engine::Toggle> m_SoundEffectsToggle;
    engine::Ref<engine::Slider> m_SoundEffectsSlider;
    engine::Ref<engine::Toggle> m_MusicToggle;
    engine::Ref<engine::Slider> m_MusicSlider;
};

} // namespace game
