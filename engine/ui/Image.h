#pragma once

#include "engine/ui/Graphic.h"

#include <string>

namespace engine {

/// How much of an image is drawn when it shows a share (a fill bar, a cooldown).
enum class ImageFill {
    None,       ///< the whole image, whatever the fill amount
    Horizontal, ///< from the left edge, the fill amount of the width
    Vertical,   ///< from the bottom edge, the fill amount of the height
    Radial,     ///< clockwise from the top, the fill amount of a full turn
};

/// A sprite drawn in an interface rectangle, tinted by its colour. Sprites are known by name: the game
/// has no picture files, and the renderer decides how a name looks.
class Image : public Graphic {
public:
    explicit Image(GameObject& _Owner) : Graphic(_Owner) {}

    const std::string& GetSprite() const { return m_Sprite; }
    void SetSprite(std::string _Sprite) { m_Sprite = std::move(_Sprite); }
    float GetFillAmount() const { return m_FillAmount; }
    /// Clamped to 0..1; NaN counts as 0.
    void SetFillAmount(float _Amount);
    ImageFill GetFill() const { return m_Fill; }
    void SetFill(ImageFill _Fill) { m_Fill = _Fill; }
    /// How finely the sprite's border is drawn: 2 makes rounded corners half as large. Kept above 0.
    float GetPixelsPerUnitMultiplier() const { return m_PixelsPerUnitMultiplier; }
    void SetPixelsPerUnitMultiplier(float _Multiplier);

private:
    std::string m_Sprite;
    float m_FillAmount = 1.f;
    ImageFill m_Fill = ImageFill::None;
    float m_PixelsPerUnitMultiplier = 1.f;
};

} // namespace engine
