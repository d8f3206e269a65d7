#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "platform/sdl/GlMesh.h"

#include <glm/glm.hpp>

#include <array>
#include <string_view>
#include <vector>

// The interface has no picture files: an image's sprite name picks a shape drawn from triangles. Names
// are matched without regard to case; every other name (and an empty one) is a plain quad.
//
//     name                        shape
//     circle                      a disc filling the rectangle's smaller side
//     roundedrect, rounded_rect   a rectangle with corners a fifth of its smaller side
//     panel                       a rectangle with slightly rounded corners
//     bar_back, bar_fill,         a pill: a rectangle whose short ends are half circles
//     counter_back
//     button                      a rounded rectangle on a darker lip, as if raised
//     coin                        a gold disc with a darker rim and a light glint
//     gem                         a violet cut stone with a light top facet
//     heart                       a red heart
//     unit                        a rounded tile with a lighter inner face
//     frame                       a highlight: a thick border around a faint fill
//     hand_open, hand_press       a hand pointing up with its index finger (its tip at the top, a third
//                                 from the left), stretched or pressing with a touch ring
//     tuto_explain, tuto_action,  the tutorial's sailor in a round badge: calm, eager, or cheering
//     tuto_congrats
//     tab_selected, tab_unselected, rounded rectangles in their own colours (gold, slate, dark grey): the
//     tab_locked                  buttons of a bar of tabs
//     bow, club, spear, axe,      the allies' weapons, each a silhouette of one colour: a bow with its
//     staff                       arrow, a club, a spear, a bearded axe, a staff with its orb
//     arrow_up                    a thick arrow pointing up (a raised stat)
//     sword, hourglass, target,   pictures of what a stat does, in their own colours: a sword (damage),
//     star, burst, flame,         an hourglass (attack time), a target (range), a gold star (critical
//     snowflake, bounce           hits), an orange burst (area damage), a flame (burning), a snowflake
//                                 (slowing), a ball's bouncing path (bounces)
//     stat_<stat name>            the picture of that stat: stat_damage a sword, stat_cooldown an
//                                 hourglass, stat_range a target, stat_totallife a heart, stat_crit* a
//                                 star, stat_aoe* a burst, stat_burn* a flame, stat_slow* a snowflake,
//                                 stat_bounce* a bounce
//
// An image's pixels-per-unit multiplier shrinks the rounded corners (2 draws them half as large).
// Shapes with their own colours (coin, gem, heart, the hands, the sailor and the stats' pictures)
// multiply them by the image's colour, so a white image shows them as they are; the others take the
// image's colour alone.
namespace platform {

/// The families of shapes a sprite name can pick.
enum class SpriteShape {
    Quad,
    RoundedRect,
    Pill,
    Button,
    Circle,
    Coin,
    Gem,
    Heart,
    Tile,
    Frame,
    HandOpen,
    HandPress,
    SailorExplain,
    SailorAction,
    SailorCongrats,
    Bow,
    Club,
    Spear,
    Axe,
    Staff,
    ArrowUp,
    Sword,
    Hourglass,
    Target,
    Star,
    Burst,
    Flame,
    Snowflake,
    Bounce
};

/// How one sprite name is drawn: its shape and, for rounded rectangles, the corner radius as a share of
/// the rectangle's smaller side.
struct SpriteLook {
    SpriteShape shape = SpriteShape::Quad;
    float cornerShare = 0.f;
    /// The look's own colour, multiplied by the image's (white for most looks).
    std::array<float, 3> ownColor{1.f, 1.f, 1.f};
};

/// The look of a sprite name (see the table above).
SpriteLook LookOfSprite(std::string_view _Name);

/// A convex polygon in one colour, corners counter-clockwise, in pixels.
struct ConvexPiece {
    std::vector<glm::vec2> corners;
    glm::vec4 color{1.f};
};

/// The pieces a look is drawn from in the rectangle, back to front, tinted by _Tint.
std::vector<ConvexPiece> BuildSpritePieces(const SpriteLook& _Look, const engine::Rect& _Rect,
                                           const glm::vec4& _Tint);

/// The pieces of a look built as if the rectangle were measured in units of _Unit (so rounded corners and
/// arcs get the detail of a rectangle that many times larger), scaled back into the rectangle. For
/// shapes drawn in the world, where a rectangle is a fraction of a unit wide.
std::vector<ConvexPiece> BuildScaledSpritePieces(const SpriteLook& _Look, const engine::Rect& _Rect,
                                                 const glm::vec4& _Tint, float _Unit);

/// Cuts the pieces to the share of the rectangle a fill shows: from the left edge, from the bottom edge,
/// or clockwise from the top around the centre. No fill or a full share leaves them whole; a share of 0
/// leaves nothing.
std::vector<ConvexPiece> CutToFill(const std::vector<ConvexPiece>& _Pieces, const engine::Rect& _Rect,
                                   engine::ImageFill _Fill, float _Amount);

/// Appends the pieces as triangles at depth 0.
void AppendTriangles(const std::vector<ConvexPiece>& _Pieces, std::vector<ColoredVertex>& _Out);

/// Appends an image's triangles: its look in the rectangle, tinted, cut to its fill. An empty rectangle
/// or a fully transparent tint adds nothing.
void AppendImageTriangles(const SpriteLook& _Look, const engine::Rect& _Rect, const glm::vec4& _Tint,
                          engine::ImageFill _Fill, float _Amount, std::vector<ColoredVertex>& _Out);

} // namespace platform
