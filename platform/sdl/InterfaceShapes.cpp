/*
 * Turns a sprite name into flat coloured triangles, so interface images need no texture files. A
 * name is looked up to get a look (shape, corner share, own colour); a switch on the shape then
 * builds a list of convex pieces inside a rectangle, which may be cut to a fill amount and is
 * finally split into triangle fans. Pieces are listed back to front, so their order is the order
 * of painting. Convexity is what ties the stages together: both the cutting and the fans rely on
 * it, which is why hearts, stars and blades are put together from several overlapping parts.
 * Nothing is kept between calls.
 */
#include "platform/sdl/InterfaceShapes.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

namespace platform {

namespace {

// One full turn in radians; arcs, radial fills and star points are worked out as fractions of it.
constexpr float c_Tau = 2.f * std::numbers::pi_v<float>;

// One row of the name table. The name has to be written in lower case, because the lookup lowers
// the name it is asked for and then compares exactly.
struct NamedLook {
    std::string_view name;
    SpriteLook look;
};

/// The grey of a locked kind's icon.
constexpr std::array<float, 3> c_LockedGrey{0.55f, 0.57f, 0.6f};

// Searched from the front, so the first row with a name wins. The first number is a share of the
// rectangle's smaller side: the corner radius for rounded rectangles, buttons and tiles, the
// border width for the frame. The pill shape works out its own radius and doesn't read it. The row
// count is part of the type: a row too many fails to compile, while one too few leaves an unnamed
// row at the end.
constexpr std::array<NamedLook, 60> c_Looks{{
    {"circle", {SpriteShape::Circle, 0.f}},
    {"roundedrect", {SpriteShape::RoundedRect, 0.2f}},
    {"rounded_rect", {SpriteShape::RoundedRect, 0.2f}},
    {"panel", {SpriteShape::RoundedRect, 0.06f}},
    {"bar_back", {SpriteShape::Pill, 0.5f}},
    {"bar_fill", {SpriteShape::Pill, 0.5f}},
    {"counter_back", {SpriteShape::Pill, 0.5f}},
    {"button", {SpriteShape::Button, 0.22f}},
    {"coin", {SpriteShape::Coin, 0.f}},
    {"gem", {SpriteShape::Gem, 0.f}},
    {"heart", {SpriteShape::Heart, 0.f}},
    {"unit", {SpriteShape::Tile, 0.18f}},
    {"frame", {SpriteShape::Frame, 0.03f}},
    {"hand_open", {SpriteShape::HandOpen, 0.f}},
    {"hand_press", {SpriteShape::HandPress, 0.f}},
    {"tuto_explain", {SpriteShape::SailorExplain, 0.f}},
    {"tuto_action", {SpriteShape::SailorAction, 0.f}},
    {"tuto_congrats", {SpriteShape::SailorCongrats, 0.f}},
    {"tab_selected", {SpriteShape::RoundedRect, 0.2f, {0.95f, 0.76f, 0.31f}}},
    {"tab_unselected", {SpriteShape::RoundedRect, 0.2f, {0.24f, 0.36f, 0.5f}}},
    {"tab_locked", {SpriteShape::RoundedRect, 0.2f, {0.2f, 0.23f, 0.27f}}},
    {"bow", {SpriteShape::Bow, 0.f}},
    {"club", {SpriteShape::Club, 0.f}},
    {"spear", {SpriteShape::Spear, 0.f}},
    {"axe", {SpriteShape::Axe, 0.f}},
    {"staff", {SpriteShape::Staff, 0.f}},
    {"arrow_up", {SpriteShape::ArrowUp, 0.f}},
    // A kind's icon on cards and in the units panel carries its weapon, as its grid object does; a
    // locked kind shows it in grey.
    {"icon_archer", {SpriteShape::Bow, 0.f}},
    {"icon_brute", {SpriteShape::Club, 0.f}},
    {"icon_spearman", {SpriteShape::Spear, 0.f}},
    {"icon_viking", {SpriteShape::Axe, 0.f}},
    {"icon_wizard", {SpriteShape::Staff, 0.f}},
    {"icongrey_archer", {SpriteShape::Bow, 0.f, c_LockedGrey}},
    {"icongrey_brute", {SpriteShape::Club, 0.f, c_LockedGrey}},
    {"icongrey_spearman", {SpriteShape::Spear, 0.f, c_LockedGrey}},
    {"icongrey_viking", {SpriteShape::Axe, 0.f, c_LockedGrey}},
    {"icongrey_wizard", {SpriteShape::Staff, 0.f, c_LockedGrey}},
    {"sword", {SpriteShape::Sword, 0.f}},
    {"hourglass", {SpriteShape::Hourglass, 0.f}},
    {"target", {SpriteShape::Target, 0.f}},
    {"star", {SpriteShape::Star, 0.f}},
    {"burst", {SpriteShape::Burst, 0.f}},
    {"flame", {SpriteShape::Flame, 0.f}},
    {"snowflake", {SpriteShape::Snowflake, 0.f}},
    {"bounce", {SpriteShape::Bounce, 0.f}},
    // A stat's icon in the unit popup and the skill tree: a picture of what the stat does.
    {"stat_damage", {SpriteShape::Sword, 0.f}},
    {"stat_cooldown", {SpriteShape::Hourglass, 0.f}},
    {"stat_range", {SpriteShape::Target, 0.f}},
    {"stat_totallife", {SpriteShape::Heart, 0.f}},
    {"stat_critchance", {SpriteShape::Star, 0.f}},
    {"stat_critdamage", {SpriteShape::Star, 0.f}},
    {"stat_aoedamage", {SpriteShape::Burst, 0.f}},
    {"stat_aoeradius", {SpriteShape::Burst, 0.f}},
    {"stat_burndamage", {SpriteShape::Flame, 0.f}},
    {"stat_burnduration", {SpriteShape::Flame, 0.f}},
    {"stat_slowpower", {SpriteShape::Snowflake, 0.f}},
    {"stat_slowfrequency", {SpriteShape::Snowflake, 0.f}},
    {"stat_slowduration", {SpriteShape::Snowflake, 0.f}},
    {"stat_bouncedamage", {SpriteShape::Bounce, 0.f}},
    {"stat_bouncecount", {SpriteShape::Bounce, 0.f}},
}};

// These colours are multiplied by the tint channel by channel. A white tint shows them as written,
// and a tint with alpha 0.5 halves the alpha of the whole picture.
const glm::vec4 c_CoinRim{0.78f, 0.52f, 0.1f, 1.f};
const glm::vec4 c_CoinFace{0.98f, 0.78f, 0.24f, 1.f};
const glm::vec4 c_CoinGlint{1.f, 0.94f, 0.68f, 1.f};
const glm::vec4 c_GemBody{0.56f, 0.34f, 0.92f, 1.f};
const glm::vec4 c_GemTop{0.78f, 0.64f, 1.f, 1.f};
const glm::vec4 c_GemShadow{0.4f, 0.2f, 0.72f, 1.f};
const glm::vec4 c_HeartRed{0.92f, 0.26f, 0.3f, 1.f};
const glm::vec4 c_Skin{0.98f, 0.8f, 0.64f, 1.f};
const glm::vec4 c_SkinShadow{0.78f, 0.55f, 0.42f, 1.f};
// Partly transparent, so what is being touched still shows through the ring.
const glm::vec4 c_TouchRing{1.f, 1.f, 1.f, 0.55f};
const glm::vec4 c_BadgeBlue{0.24f, 0.56f, 0.82f, 1.f};
const glm::vec4 c_HatNavy{0.12f, 0.18f, 0.32f, 1.f};
const glm::vec4 c_HatWhite{0.96f, 0.96f, 0.98f, 1.f};
const glm::vec4 c_FaceDark{0.16f, 0.12f, 0.12f, 1.f};
const glm::vec4 c_MouthRed{0.7f, 0.2f, 0.22f, 1.f};
const glm::vec4 c_Steel{0.85f, 0.88f, 0.92f, 1.f};
const glm::vec4 c_Brass{0.88f, 0.66f, 0.23f, 1.f};
const glm::vec4 c_Leather{0.48f, 0.29f, 0.16f, 1.f};
// Partly transparent like real glass; whatever must keep its full colour has to be drawn after it.
const glm::vec4 c_Glass{0.7f, 0.85f, 0.95f, 0.55f};
const glm::vec4 c_Sand{0.96f, 0.8f, 0.36f, 1.f};
const glm::vec4 c_TargetRed{0.88f, 0.27f, 0.25f, 1.f};
const glm::vec4 c_TargetWhite{0.96f, 0.95f, 0.92f, 1.f};
const glm::vec4 c_StarGold{0.99f, 0.8f, 0.2f, 1.f};
const glm::vec4 c_BurstOrange{0.98f, 0.55f, 0.16f, 1.f};
const glm::vec4 c_FlameOuter{0.95f, 0.42f, 0.11f, 1.f};
const glm::vec4 c_FlameInner{1.f, 0.83f, 0.3f, 1.f};
const glm::vec4 c_Ice{0.62f, 0.85f, 0.96f, 1.f};
const glm::vec4 c_BouncePath{0.31f, 0.82f, 0.77f, 1.f};
/// Share of a frame's inside tinted with its colour, so the highlighted control stays visible.
constexpr float c_FrameFillAlpha = 0.05f;
/// How far a hand's shadow reaches beyond it, in the -1..1 square.
constexpr float c_HandShadow = 0.05f;

std::string Lowered(std::string_view _Text) {
    std::string lowered(_Text);
    // The character goes in as unsigned char because std::tolower is undefined for negative values
    // other than EOF, which a plain char can hold for bytes above 127.
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char _Char) { return static_cast<char>(std::tolower(_Char)); });
    return lowered;
}

/// The colour darkened for a shadowed part; alpha stays.
glm::vec4 Shaded(const glm::vec4& _Color, float _Factor) {
    return {glm::vec3(_Color) * _Factor, _Color.w};
}

/// Corners along an arc, counter-clockwise from _From to _To radians.
void AppendArc(std::vector<glm::vec2>& _Out, const glm::vec2& _Centre, float _Radius, float _From, float _To,
               int _Steps) {
    // Both ends are included, so _Steps steps give _Steps + 1 corners. _Steps must be at least 1,
    // since it is the divisor; the callers here pass 2 or more.
    for (int step = 0; step <= _Steps; ++step) {
        const float angle = _From + (_To - _From) * static_cast<float>(step) / static_cast<float>(_Steps);
        _Out.push_back(_Centre + _Radius * glm::vec2(std::cos(angle), std::sin(angle)));
    }
}

/// Arc steps for a radius in pixels: smooth enough at the size drawn, few for small corners.
int ArcSteps(float _Radius, int _Most) {
    // One step for every 3 pixels of radius: 12 gives 4 steps, 4 gives 1 and is raised to 2, 60
    // gives 20 and is held at _Most. The radius has to be in pixels for this to suit the size on
    // the screen.
    return std::clamp(static_cast<int>(_Radius / 3.f), 2, _Most);
}

// Gives the outline counter-clockwise, starting at the bottom right. The straight sides are not
// added as such: they are the gaps between the end of one arc and the start of the next.
std::vector<glm::vec2> RoundedCorners(const engine::Rect& _Rect, float _Radius) {
    // A radius above half the smaller side would make opposite arcs cross and the outline would no
    // longer be convex. At exactly half, as for a pill, two arcs meet in the same point, which
    // merely yields a triangle without area.
    const float radius = std::min(_Radius, std::min(_Rect.size.x, _Rect.size.y) * 0.5f);
    const glm::vec2 low = _Rect.min;
    const glm::vec2 high = _Rect.Max();
    // Below half a pixel a rounding can't be seen, so four corners do. A radius of 0, as the plain
    // quad asks for, also ends here.
    if (radius < 0.5f) {
        return {low, {high.x, low.y}, high, {low.x, high.y}};
    }
    const float quarter = c_Tau / 4.f;
    const int steps = ArcSteps(radius, 10);
    std::vector<glm::vec2> corners;
    // The arcs must follow in this order, bottom right, top right, top left, bottom left, each a
    // quarter turn further than the last. Swapping two of them would make the outline cross
    // itself.
    AppendArc(corners, {high.x - radius, low.y + radius}, radius, -quarter, 0.f, steps);
    AppendArc(corners, {high.x - radius, high.y - radius}, radius, 0.f, quarter, steps);
    AppendArc(corners, {low.x + radius, high.y - radius}, radius, quarter, 2.f * quarter, steps);
    AppendArc(corners, {low.x + radius, low.y + radius}, radius, 2.f * quarter, 3.f * quarter, steps);
    return corners;
}

// A regular polygon standing in for a circle, its first corner to the right of the centre.
std::vector<glm::vec2> Disc(const glm::vec2& _Centre, float _Radius) {
    std::vector<glm::vec2> corners;
    // About one corner per pixel of radius, within limits: a radius of 30 gives 30 corners, 5
    // gives 12 and 200 gives 48.
    const int steps = std::clamp(static_cast<int>(_Radius), 12, 48);
    // Stops one step short of the full turn, so the first corner isn't repeated at the end. With
    // 12 corners the arc covers 330 degrees in 11 steps of 30.
    AppendArc(corners, _Centre, _Radius, 0.f, c_Tau * (1.f - 1.f / static_cast<float>(steps)), steps - 1);
    return corners;
}

/// Maps corners given in a -1..1 square onto the largest square centred in the rectangle.
std::vector<glm::vec2> InSquare(const engine::Rect& _Rect, std::initializer_list<glm::vec2> _Unit) {
    // The smaller side sets the scale for both axes, so pictures keep their proportions in a wide
    // or tall rectangle. In one of 100 by 40 centred at (50, 20) half is 20, and the point (1,
    // 0.15) lands at (70, 23).
    const float half = std::min(_Rect.size.x, _Rect.size.y) * 0.5f;
    std::vector<glm::vec2> corners;
    for (const glm::vec2& point : _Unit) {
        corners.push_back(_Rect.Center() + point * half);
    }
    return corners;
}

// Moves the edges inwards by separate margins. Opposite margins together must stay below the side
// they shorten, or the size turns negative; the margins used here are 7 or 8 percent of a side.
engine::Rect Inset(const engine::Rect& _Rect, float _Left, float _Bottom, float _Right, float _Top) {
    return {_Rect.min + glm::vec2(_Left, _Bottom), _Rect.size - glm::vec2(_Left + _Right, _Bottom + _Top)};
}

std::vector<ConvexPiece> CoinPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    const float radius = std::min(_Rect.size.x, _Rect.size.y) * 0.5f;
    const glm::vec2 centre = _Rect.Center();
    // The rim is a full disc and the face covers all but the outer 22 percent of its radius. The
    // glint comes last, up and to the left of the centre.
    return {{Disc(centre, radius), c_CoinRim * _Tint},
            {Disc(centre, radius * 0.78f), c_CoinFace * _Tint},
            {Disc(centre + glm::vec2(-0.3f, 0.3f) * radius, radius * 0.2f), c_CoinGlint * _Tint}};
}

std::vector<ConvexPiece> GemPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The body is the whole outline. The light band across the top and the dark facet at the lower
    // left are laid over it, reusing its corner points so that their outer edges coincide.
    return {{InSquare(_Rect, {{0.f, -0.95f}, {1.f, 0.15f}, {0.6f, 0.6f}, {-0.6f, 0.6f}, {-1.f, 0.15f}}),
             c_GemBody * _Tint},
            {InSquare(_Rect, {{-1.f, 0.15f}, {1.f, 0.15f}, {0.6f, 0.6f}, {-0.6f, 0.6f}}), c_GemTop * _Tint},
            {InSquare(_Rect, {{-1.f, 0.15f}, {0.f, -0.95f}, {-0.3f, 0.15f}}), c_GemShadow * _Tint}};
}

std::vector<ConvexPiece> HeartPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    const float half = std::min(_Rect.size.x, _Rect.size.y) * 0.5f;
    const glm::vec2 centre = _Rect.Center();
    const glm::vec4 color = c_HeartRed * _Tint;
    // A heart has a notch and so can't be one convex piece. The two discs are the lobes, reaching
    // from -1 to 0.04 and from -0.04 to 1 and thus overlapping in the middle; the kite fills the
    // space between them and runs down to the point.
    return {{Disc(centre + glm::vec2(-0.48f, 0.38f) * half, 0.52f * half), color},
            {Disc(centre + glm::vec2(0.48f, 0.38f) * half, 0.52f * half), color},
            {InSquare(_Rect, {{-0.97f, 0.24f}, {0.f, -0.95f}, {0.97f, 0.24f}, {0.f, 0.5f}}), color}};
}

/// Keeps the part of a convex polygon where dot(_Normal, point) <= _Limit.
std::vector<glm::vec2> KeepBelow(const std::vector<glm::vec2>& _Corners, const glm::vec2& _Normal,
                                 float _Limit) {
    std::vector<glm::vec2> kept;
    // Walks the edges in order, the closing one from the last corner to the first included. The
    // kept corners stay in their order, so a convex input gives a convex result with the same
    // winding.
    for (std::size_t index = 0; index < _Corners.size(); ++index) {
        const glm::vec2& from = _Corners[index];
        const glm::vec2& to = _Corners[(index + 1) % _Corners.size()];
        // Negative inside, positive outside, in units of the normal's length. The normal needn't
        // have length 1, as long as the limit was worked out with the same normal.
        const float fromSide = glm::dot(_Normal, from) - _Limit;
        const float toSide = glm::dot(_Normal, to) - _Limit;
        if (fromSide <= 0.f) {
            kept.push_back(from);
        }
        // Strict on both sides: a corner lying exactly on the line was already kept above as an
        // ordinary corner, and counting it as a crossing too would add it twice.
        if ((fromSide < 0.f && toSide > 0.f) || (fromSide > 0.f && toSide < 0.f)) {
            // The crossing lies where the signed distance reaches 0. With -3 at the start and 1 at
            // the end that is -3 / -4, three quarters of the way along the edge.
            kept.push_back(from + (to - from) * (fromSide / (fromSide - toSide)));
        }
    }
    // One or two corners left over, as when the line just touches the polygon, enclose no area.
    // They become an empty list, which the caller takes to mean that nothing is left.
    return kept.size() >= 3 ? kept : std::vector<glm::vec2>{};
}

/// A half-plane dot(normal, point) <= limit.
struct HalfPlane {
    glm::vec2 normal;
    float limit;
};

// Keeps the part of the pieces that lies inside all the half-planes, by cutting with one after the
// other. Results are added to _Out without clearing it, so several cuts can be gathered in one
// list.
void AppendCut(const std::vector<ConvexPiece>& _Pieces, std::initializer_list<HalfPlane> _Planes,
               std::vector<ConvexPiece>& _Out) {
    for (const ConvexPiece& piece : _Pieces) {
        // Works on a copy, since the radial cut goes through the same pieces again for its next
        // wedge.
        std::vector<glm::vec2> corners = piece.corners;
        for (const HalfPlane& plane : _Planes) {
            corners = KeepBelow(corners, plane.normal, plane.limit);
        }
        if (!corners.empty()) {
            _Out.push_back({std::move(corners), piece.color});
        }
    }
}

/// Direction of an angle measured clockwise from straight up.
glm::vec2 ClockDirection(float _Angle) {
    // Sine comes first because the angle starts at straight up: 0 gives (0, 1), and a quarter turn
    // gives (1, 0), to the right.
    return {std::sin(_Angle), std::cos(_Angle)};
}

/// The radial share as wedges of at most a quarter turn each, so each is the meeting of two half-planes.
void AppendRadialCut(const std::vector<ConvexPiece>& _Pieces, const glm::vec2& _Centre, float _Amount,
                     std::vector<ConvexPiece>& _Out) {
    const float total = _Amount * c_Tau;
    // Two half-planes through the centre can't bound a wedge of more than half a turn, so larger
    // shares are split. An amount of 0.6 is 216 degrees, or 2.4 quarters, and becomes 3 wedges of
    // 72 degrees. The lower bound of 1 keeps the divisions below from dividing by 0.
    const int wedges = std::max(1, static_cast<int>(std::ceil(total / (c_Tau / 4.f))));
    for (int wedge = 0; wedge < wedges; ++wedge) {
        const glm::vec2 start =
            ClockDirection(total * static_cast<float>(wedge) / static_cast<float>(wedges));
        // Worked out by the same formula as the next wedge's start, so neighbouring wedges share
        // their ray and leave no gap.
        const glm::vec2 end =
            ClockDirection(total * static_cast<float>(wedge + 1) / static_cast<float>(wedges));
        // Clockwise of the start ray, and not yet past the end ray.
        const glm::vec2 pastStart{-start.y, start.x};
        // For the first quarter the start is (0, 1) and the end (1, 0). The normals become (-1, 0)
        // and (0, -1), which keep what is right of the centre and what is above it: the top right
        // quarter.
        const glm::vec2 beforeEnd{end.y, -end.x};
        // Taking the centre's own dot product as the limit makes both lines run through the
        // centre.
        AppendCut(_Pieces,
                  {{pastStart, glm::dot(pastStart, _Centre)}, {beforeEnd, glm::dot(beforeEnd, _Centre)}},
                  _Out);
    }
}

/// A rectangle given by two corners in the -1..1 square, mapped onto the largest square in _Rect.
std::vector<glm::vec2> BoxInSquare(const engine::Rect& _Rect, glm::vec2 _Low, glm::vec2 _High) {
    return InSquare(_Rect, {_Low, {_High.x, _Low.y}, _High, {_Low.x, _High.y}});
}

/// A disc given in the -1..1 square.
std::vector<glm::vec2> DiscInSquare(const engine::Rect& _Rect, glm::vec2 _Centre, float _Radius) {
    // Position and radius are scaled by the same half side, so the disc stays round. In a square
    // of 100 pixels a radius of 0.12 becomes 6 pixels, which is drawn with the minimum of 12
    // corners.
    const float half = std::min(_Rect.size.x, _Rect.size.y) * 0.5f;
    return Disc(_Rect.Center() + _Centre * half, _Radius * half);
}

std::vector<ConvexPiece> FramePieces(const engine::Rect& _Rect, const glm::vec4& _Tint, float _Share) {
    // At least 2 units wide, so a thin frame doesn't vanish on a small control: a smaller side of
    // 50 with a share of 0.03 would give 1.5.
    const float width = std::max(2.f, std::min(_Rect.size.x, _Rect.size.y) * _Share);
    const glm::vec2 low = _Rect.min;
    const glm::vec2 high = _Rect.Max();
    const auto box = [](glm::vec2 _Low, glm::vec2 _High) {
        return std::vector<glm::vec2>{_Low, {_High.x, _Low.y}, _High, {_Low.x, _High.y}};
    };
    // The faint fill goes first and covers the whole rectangle. The bottom and top strips take the
    // full width and the side strips fit between them, so the strips don't overlap and a
    // translucent tint isn't doubled at the corners.
    return {{box(low, high), {glm::vec3(_Tint), _Tint.w * c_FrameFillAlpha}},
            {box(low, {high.x, low.y + width}), _Tint},
            {box({low.x, high.y - width}, high), _Tint},
            {box({low.x, low.y + width}, {low.x + width, high.y - width}), _Tint},
            {box({high.x - width, low.y + width}, {high.x, high.y - width}), _Tint}};
}

/// The hand: a palm with folded fingers and a thumb, the index finger up to _FingerTop (in the -1..1
/// square), drawn over a slightly larger shadow so it reads on any background.
std::vector<ConvexPiece> HandPieces(const engine::Rect& _Rect, const glm::vec4& _Tint, float _FingerTop,
                                    bool _Touch) {
    std::vector<ConvexPiece> pieces;
    // Added before the hand, so the ring lies under the fingertip. It is centred on the
    // fingertip's upper end.
    if (_Touch) {
        pieces.push_back({DiscInSquare(_Rect, {-0.3f, _FingerTop}, 0.28f), c_TouchRing * _Tint});
    }
    // Adds one complete silhouette in a single colour. _Grow pushes the outer edges outwards; the
    // foot of the index finger isn't grown, as it is buried in the palm.
    const auto hand = [&](float _Grow, const glm::vec4& _Color) {
        const glm::vec4 color = _Color * _Tint;
        pieces.push_back(
            {BoxInSquare(_Rect, {-0.42f - _Grow, -0.1f}, {-0.18f + _Grow, _FingerTop - 0.1f}), color});
        // The fingertip. Its centre lies one ungrown radius below _FingerTop, so the finger ends
        // there exactly: with 0.93 the centre is at 0.81 and the top at 0.81 + 0.12.
        pieces.push_back({DiscInSquare(_Rect, {-0.3f, _FingerTop - 0.12f}, 0.12f + _Grow), color});
        pieces.push_back(
            {BoxInSquare(_Rect, {-0.48f - _Grow, -0.95f - _Grow}, {0.5f + _Grow, 0.15f + _Grow}), color});
        // The folded fingers are discs centred near the palm's upper edge, so about their upper
        // halves show as knuckles.
        for (const float x : {-0.02f, 0.2f, 0.4f}) {
            pieces.push_back({DiscInSquare(_Rect, {x, 0.14f}, 0.13f + _Grow), color});
        }
        pieces.push_back({InSquare(_Rect, {{-0.48f - _Grow, -0.5f},
                                           {-0.48f - _Grow, 0.05f},
                                           {-0.82f - _Grow, 0.22f},
                                           {-0.9f - _Grow, 0.08f}}),
                          color});
    };
    // The whole shadow has to come before any skin. Mixing the two part by part would lay one
    // part's shadow over the skin of another.
    hand(c_HandShadow, c_SkinShadow);
    hand(0.f, c_Skin);
    return pieces;
}

/// The tutorial's sailor in a round badge, with a face for each stance.
std::vector<ConvexPiece> SailorPieces(const engine::Rect& _Rect, const glm::vec4& _Tint,
                                      SpriteShape _Stance) {
    // The base shared by all stances, from back to front. The face reaches up to -0.12 + 0.62 =
    // 0.5, and the white hat band from 0.32 to 0.5 covers its top, so the hat seems to sit on the
    // head. Eyes and mouth are added afterwards to lie over the face.
    std::vector<ConvexPiece> pieces{{DiscInSquare(_Rect, {0.f, 0.f}, 1.f), c_BadgeBlue * _Tint},
                                    {DiscInSquare(_Rect, {0.f, -0.12f}, 0.62f), c_Skin * _Tint},
                                    {BoxInSquare(_Rect, {-0.66f, 0.32f}, {0.66f, 0.5f}), c_HatWhite * _Tint},
                                    {BoxInSquare(_Rect, {-0.5f, 0.5f}, {0.5f, 0.72f}), c_HatNavy * _Tint}};
    const glm::vec4 dark = c_FaceDark * _Tint;
    switch (_Stance) {
    case SpriteShape::SailorAction:
        pieces.push_back({DiscInSquare(_Rect, {-0.24f, 0.02f}, 0.09f), dark});
        pieces.push_back({DiscInSquare(_Rect, {0.24f, 0.02f}, 0.09f), dark});
        // The brows are lower at their inner ends, 0.12 against 0.2, which gives the determined
        // look; the mouth is an open disc.
        pieces.push_back(
            {InSquare(_Rect, {{-0.38f, 0.2f}, {-0.12f, 0.12f}, {-0.12f, 0.17f}, {-0.38f, 0.26f}}), dark});
        pieces.push_back(
            {InSquare(_Rect, {{0.12f, 0.12f}, {0.38f, 0.2f}, {0.38f, 0.26f}, {0.12f, 0.17f}}), dark});
        pieces.push_back({DiscInSquare(_Rect, {0.f, -0.38f}, 0.12f), c_MouthRed * _Tint});
        break;
    case SpriteShape::SailorCongrats:
        // Flat boxes serve as eyes squeezed shut in a smile, above a wide mouth that is straight
        // on top and curved below.
        pieces.push_back({BoxInSquare(_Rect, {-0.34f, 0.0f}, {-0.14f, 0.06f}), dark});
        pieces.push_back({BoxInSquare(_Rect, {0.14f, 0.0f}, {0.34f, 0.06f}), dark});
        pieces.push_back(
            {InSquare(_Rect,
                      {{-0.34f, -0.24f}, {-0.2f, -0.5f}, {0.f, -0.56f}, {0.2f, -0.5f}, {0.34f, -0.24f}}),
             c_MouthRed * _Tint});
        break;
    // Serves the explaining stance: round eyes and a flat, closed mouth.
    default:
        pieces.push_back({DiscInSquare(_Rect, {-0.24f, 0.02f}, 0.08f), dark});
        pieces.push_back({DiscInSquare(_Rect, {0.24f, 0.02f}, 0.08f), dark});
        pieces.push_back({BoxInSquare(_Rect, {-0.2f, -0.4f}, {0.2f, -0.33f}), dark});
        break;
    }
    return pieces;
}

/// A straight bar of the given width from one point to another, in the -1..1 square.
std::vector<glm::vec2> BarInSquare(const engine::Rect& _Rect, glm::vec2 _From, glm::vec2 _To,
                                   float _FromWidth, float _ToWidth) {
    // The two points must differ, because normalizing a zero vector divides by 0 and the corners
    // would not be numbers.
    const glm::vec2 along = glm::normalize(_To - _From);
    const glm::vec2 side{-along.y, along.x};
    const float half = std::min(_Rect.size.x, _Rect.size.y) * 0.5f;
    const glm::vec2 centre = _Rect.Center();
    const auto at = [&](glm::vec2 _Point) {
        return centre + _Point * half;
    };
    // The width is measured across the bar, half to either side, and may differ between the ends
    // so that the bar tapers. The corners run counter-clockwise: along the right side to the far
    // end, then back along the left.
    return {at(_From - side * (_FromWidth * 0.5f)), at(_To - side * (_ToWidth * 0.5f)),
            at(_To + side * (_ToWidth * 0.5f)), at(_From + side * (_FromWidth * 0.5f))};
}

/// The bow: a limb curving to the right between its tips, the string joining them and an arrow across
/// pointing right.
std::vector<ConvexPiece> BowPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    std::vector<ConvexPiece> pieces;
    constexpr int c_LimbSegments = 8;
    constexpr float c_LimbSpan = 1.1f; // radians either side of the middle
    const glm::vec2 centre{-0.45f, 0.f};
    constexpr float c_Radius = 0.92f;
    for (int segment = 0; segment < c_LimbSegments; ++segment) {
        // A point on the limb's circle. Steps 0 to 8 go from the lower tip to the upper one, and
        // step 4 is the grip at (0.47, 0).
        const auto point = [&](int _Step) {
            const float angle = -c_LimbSpan + 2.f * c_LimbSpan * static_cast<float>(_Step) / c_LimbSegments;
            return centre + c_Radius * glm::vec2(std::cos(angle), std::sin(angle));
        };
        // The limb is thicker at the grip than at the tips.
        const auto width = [&](int _Step) {
            // 1 at both tips and 0 at the grip. The width is therefore 0.1 at step 0, 0.15 at step
            // 2 and 0.2 at step 4.
            const float fromMiddle = std::abs(static_cast<float>(_Step) / c_LimbSegments - 0.5f) * 2.f;
            return 0.2f - 0.1f * fromMiddle;
        };
        pieces.push_back(
            {BarInSquare(_Rect, point(segment), point(segment + 1), width(segment), width(segment + 1)),
             _Tint});
        // A round joint between two segments keeps the limb's outer edge smooth.
        if (segment > 0) {
            pieces.push_back({DiscInSquare(_Rect, point(segment), width(segment) * 0.5f), _Tint});
        }
    }
    // The upper tip, the same point as step 8 of the limb, at about (-0.03, 0.82).
    const glm::vec2 top = centre + c_Radius * glm::vec2(std::cos(c_LimbSpan), std::sin(c_LimbSpan));
    // The lower tip is the upper one with its height negated. That holds because the limb's centre
    // has height 0; moving the centre up or down would detach the string.
    pieces.push_back({BarInSquare(_Rect, {top.x, -top.y}, top, 0.05f, 0.05f), _Tint});
    pieces.push_back({BarInSquare(_Rect, {-0.72f, 0.f}, {0.62f, 0.f}, 0.09f, 0.09f), _Tint});
    // The head starts at 0.58, before the shaft ends at 0.62, so no gap shows between them. The
    // two slanted pieces that follow are the feathers at the tail.
    pieces.push_back({InSquare(_Rect, {{0.58f, -0.17f}, {0.95f, 0.f}, {0.58f, 0.17f}}), _Tint});
    pieces.push_back(
        {InSquare(_Rect, {{-0.9f, -0.16f}, {-0.62f, -0.02f}, {-0.66f, 0.02f}, {-0.95f, -0.1f}}), _Tint});
    pieces.push_back(
        {InSquare(_Rect, {{-0.66f, -0.02f}, {-0.62f, 0.02f}, {-0.9f, 0.16f}, {-0.95f, 0.1f}}), _Tint});
    return pieces;
}

/// The club: a thick handle widening towards a round, knobbed head at the top right.
std::vector<ConvexPiece> ClubPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The handle widens from 0.24 to 0.66 and runs into the head's disc. Three knobs sit about 0.5
    // from the head's centre, beyond its radius of 0.44, so they stick out but remain attached.
    // The last disc rounds off the lower end.
    return {{BarInSquare(_Rect, {-0.76f, -0.76f}, {0.34f, 0.34f}, 0.24f, 0.66f), _Tint},
            {DiscInSquare(_Rect, {0.4f, 0.4f}, 0.44f), _Tint},
            {DiscInSquare(_Rect, {0.06f, 0.8f}, 0.14f), _Tint},
            {DiscInSquare(_Rect, {0.8f, 0.06f}, 0.14f), _Tint},
            {DiscInSquare(_Rect, {0.76f, 0.76f}, 0.14f), _Tint},
            {DiscInSquare(_Rect, {-0.8f, -0.8f}, 0.14f), _Tint}};
}

/// The spear: a long shaft from the bottom left and a leaf-shaped head at the top right.
std::vector<ConvexPiece> SpearPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The shaft runs on to 0.42, inside the head that begins at 0.28. The short crossbar is
    // centred on that beginning and hides the joint.
    return {{BarInSquare(_Rect, {-0.9f, -0.9f}, {0.42f, 0.42f}, 0.11f, 0.11f), _Tint},
            {InSquare(_Rect, {{0.28f, 0.28f}, {0.64f, 0.4f}, {0.95f, 0.95f}, {0.4f, 0.64f}}), _Tint},
            {BarInSquare(_Rect, {0.16f, 0.4f}, {0.4f, 0.16f}, 0.1f, 0.1f), _Tint}};
}

/// The axe: a double-bitted battle axe, an upright handle with a blade on either side near its top, each
/// fanning out from a narrow neck to a wide, curved edge.
std::vector<ConvexPiece> AxePieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    std::vector<ConvexPiece> pieces{{BoxInSquare(_Rect, {-0.1f, -0.95f}, {0.1f, 0.95f}), _Tint}};
    // The blades start 0.08 from the middle, inside the handle's half width of 0.1, so they join
    // it without a gap.
    for (const float side : {1.f, -1.f}) {
        // The right blade's corners, counter-clockwise; the left one is its mirror, walked the other way.
        std::vector<glm::vec2> blade{{0.08f, 0.38f}, {0.62f, 0.02f}, {0.8f, 0.2f},  {0.88f, 0.48f},
                                     {0.8f, 0.76f},  {0.62f, 0.94f}, {0.08f, 0.62f}};
        // Negating x alone would turn the corner order clockwise; reversing the list first keeps
        // the mirrored blade counter-clockwise like the right one.
        if (side < 0.f) {
            std::reverse(blade.begin(), blade.end());
        }
        std::vector<glm::vec2> corners;
        const float half = std::min(_Rect.size.x, _Rect.size.y) * 0.5f;
        for (const glm::vec2& corner : blade) {
            corners.push_back(_Rect.Center() + glm::vec2(corner.x * side, corner.y) * half);
        }
        pieces.push_back({std::move(corners), _Tint});
    }
    return pieces;
}

/// The staff: an upright shaft crowned by an orb, the orb held by two prongs.
std::vector<ConvexPiece> StaffPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The shaft ends at 0.42, just inside the orb, whose lower edge is at 0.39. The prongs end
    // 0.34 from the middle, past the orb's radius of 0.27, so their tips show at its sides.
    return {{BarInSquare(_Rect, {-0.1f, -0.95f}, {0.f, 0.42f}, 0.14f, 0.16f), _Tint},
            {BarInSquare(_Rect, {-0.02f, 0.36f}, {-0.34f, 0.68f}, 0.1f, 0.08f), _Tint},
            {BarInSquare(_Rect, {0.02f, 0.36f}, {0.34f, 0.68f}, 0.1f, 0.08f), _Tint},
            {DiscInSquare(_Rect, {0.f, 0.66f}, 0.27f), _Tint}};
}

/// A thick arrow pointing up.
std::vector<ConvexPiece> ArrowUpPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The head is a kite rather than a triangle. Its lower corner at -0.02 disappears in the
    // shaft, which reaches up to 0.1.
    return {{InSquare(_Rect, {{-0.8f, 0.05f}, {0.f, -0.02f}, {0.8f, 0.05f}, {0.f, 0.92f}}), _Tint},
            {BoxInSquare(_Rect, {-0.32f, -0.9f}, {0.32f, 0.1f}), _Tint}};
}

/// The sword: an upright blade with its point at the top, a brass guard, a leather grip and a pommel.
std::vector<ConvexPiece> SwordPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The blade narrows to 0.22 at the top, exactly the width of the tip's base from -0.11 to
    // 0.11, so its edges run on without a step. The guard overlaps the blade's lower end.
    return {{BarInSquare(_Rect, {0.f, -0.34f}, {0.f, 0.78f}, 0.26f, 0.22f), c_Steel * _Tint},
            {InSquare(_Rect, {{-0.11f, 0.78f}, {0.11f, 0.78f}, {0.f, 0.98f}}), c_Steel * _Tint},
            {BoxInSquare(_Rect, {-0.46f, -0.46f}, {0.46f, -0.32f}), c_Brass * _Tint},
            {BoxInSquare(_Rect, {-0.08f, -0.82f}, {0.08f, -0.46f}), c_Leather * _Tint},
            {DiscInSquare(_Rect, {0.f, -0.86f}, 0.12f), c_Brass * _Tint}};
}

/// The hourglass: two glass cones between wooden plates, sand running from the top into a heap.
std::vector<ConvexPiece> HourglassPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The glass comes first so that the sand over it isn't veiled. The thin stream runs from the
    // lower point of the upper sand, at 0.04, to the peak of the heap at -0.42.
    return {{InSquare(_Rect, {{-0.56f, 0.8f}, {0.f, 0.02f}, {0.56f, 0.8f}}), c_Glass * _Tint},
            {InSquare(_Rect, {{0.f, -0.02f}, {-0.56f, -0.8f}, {0.56f, -0.8f}}), c_Glass * _Tint},
            {InSquare(_Rect, {{-0.24f, 0.36f}, {0.f, 0.04f}, {0.24f, 0.36f}}), c_Sand * _Tint},
            {InSquare(_Rect, {{-0.5f, -0.8f}, {0.5f, -0.8f}, {0.f, -0.42f}}), c_Sand * _Tint},
            {BoxInSquare(_Rect, {-0.025f, -0.42f}, {0.025f, 0.04f}), c_Sand * _Tint},
            {BoxInSquare(_Rect, {-0.72f, 0.8f}, {0.72f, 0.95f}), c_Leather * _Tint},
            {BoxInSquare(_Rect, {-0.72f, -0.95f}, {0.72f, -0.8f}), c_Leather * _Tint}};
}

/// The target: red and white rings around a red centre.
std::vector<ConvexPiece> TargetPieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The discs go from largest to smallest, each covering the middle of the one before and
    // leaving a ring of it. In the other order the largest would hide the rest.
    return {{DiscInSquare(_Rect, {0.f, 0.f}, 0.95f), c_TargetRed * _Tint},
            {DiscInSquare(_Rect, {0.f, 0.f}, 0.7f), c_TargetWhite * _Tint},
            {DiscInSquare(_Rect, {0.f, 0.f}, 0.45f), c_TargetRed * _Tint},
            {DiscInSquare(_Rect, {0.f, 0.f}, 0.2f), c_TargetWhite * _Tint}};
}

/// A star of _Points points with its first point at the top: an inner polygon and one triangle per point.
std::vector<ConvexPiece> PointedStarPieces(const engine::Rect& _Rect, const glm::vec4& _Color, int _Points,
                                           float _Inner) {
    // _Inner is the radius of the notches between the points, against 0.95 for the tips; a smaller
    // value makes longer, sharper points.
    const float half = std::min(_Rect.size.x, _Rect.size.y) * 0.5f;
    const float step = c_Tau / static_cast<float>(_Points);
    const auto at = [&](float _Angle, float _Radius) {
        return _Rect.Center() + glm::vec2(std::cos(_Angle), std::sin(_Angle)) * (_Radius * half);
    };
    constexpr float c_Top = c_Tau * 0.25f;
    // The first piece is the inner polygon, still without corners; the loop adds one per point. It
    // is reached through front() each time because push_back may move the pieces and would leave a
    // stored reference dangling.
    std::vector<ConvexPiece> pieces{{{}, _Color}};
    for (int point = 0; point < _Points; ++point) {
        const float angle = c_Top + step * static_cast<float>(point);
        // The notch half a step after the tip. With 5 points a step is 72 degrees: the first tip
        // is at 90 degrees and its notches are at 54 and 126. The triangle's base is thus an edge
        // of the inner polygon, and the two meet without gap or overlap.
        pieces.front().corners.push_back(at(angle + step * 0.5f, _Inner));
        pieces.push_back(
            {{at(angle - step * 0.5f, _Inner), at(angle, 0.95f), at(angle + step * 0.5f, _Inner)}, _Color});
    }
    return pieces;
}

/// The flame: a round foot rising to a point, a yellow heart inside.
std::vector<ConvexPiece> FlamePieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    // The triangle's base is as wide as the disc at that height: 0.14 above the centre a disc of
    // radius 0.56 is about 0.54 to either side. The outline therefore passes from round to
    // straight without a step, and the inner flame is fitted in the same way.
    return {{DiscInSquare(_Rect, {0.f, -0.38f}, 0.56f), c_FlameOuter * _Tint},
            {InSquare(_Rect, {{-0.54f, -0.24f}, {0.54f, -0.24f}, {0.06f, 0.96f}}), c_FlameOuter * _Tint},
            {DiscInSquare(_Rect, {0.f, -0.5f}, 0.3f), c_FlameInner * _Tint},
            {InSquare(_Rect, {{-0.29f, -0.44f}, {0.29f, -0.44f}, {0.03f, 0.3f}}), c_FlameInner * _Tint}};
}

/// The snowflake: three crossing bars, each arm tipped with a small bar across it.
std::vector<ConvexPiece> SnowflakePieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    const glm::vec4 color = c_Ice * _Tint;
    std::vector<ConvexPiece> pieces;
    // Three bars make six arms, since they run through the centre to both sides. They stand at 90,
    // 150 and 210 degrees.
    for (int arm = 0; arm < 3; ++arm) {
        const float angle = c_Tau * (0.25f + static_cast<float>(arm) / 6.f);
        const glm::vec2 along{std::cos(angle), std::sin(angle)};
        const glm::vec2 side{-along.y, along.x};
        pieces.push_back({BarInSquare(_Rect, -along * 0.92f, along * 0.92f, 0.14f, 0.14f), color});
        // The negative distance puts the second small bar on the opposite arm.
        for (const float end : {0.62f, -0.62f}) {
            pieces.push_back(
                {BarInSquare(_Rect, along * end - side * 0.2f, along * end + side * 0.2f, 0.1f, 0.1f),
                 color});
        }
    }
    return pieces;
}

/// The bounce: a ball's path falling to the ground and rising again, the ball at its end.
std::vector<ConvexPiece> BouncePieces(const engine::Rect& _Rect, const glm::vec4& _Tint) {
    const glm::vec4 path = c_BouncePath * _Tint;
    // The small disc at the lowest point has half the bars' width as its radius and so rounds the
    // bend between them. The ball comes last and sits just beyond the end of the rising bar.
    return {{BarInSquare(_Rect, {-0.92f, 0.62f}, {-0.42f, -0.62f}, 0.14f, 0.14f), path},
            {BarInSquare(_Rect, {-0.42f, -0.62f}, {0.2f, 0.26f}, 0.14f, 0.14f), path},
            {DiscInSquare(_Rect, {-0.42f, -0.62f}, 0.07f), path},
            {BoxInSquare(_Rect, {-0.95f, -0.8f}, {0.95f, -0.7f}), path},
            {DiscInSquare(_Rect, {0.5f, 0.55f}, 0.36f), c_StarGold * _Tint}};
}

} // namespace

// Upper and lower case count as the same, so "Stat_Damage" finds "stat_damage". The call copies
// the name and may walk the whole table.
SpriteLook LookOfSprite(std::string_view _Name) {
    const std::string lowered = Lowered(_Name);
    for (const NamedLook& named : c_Looks) {
        if (named.name == lowered) {
            return named.look;
        }
    }
    // An unlisted name isn't an error: it gets the default look.
    return {};
}

// Sizes are taken as pixels: the number of arc steps, the smallest rounded corner and the thinnest
// frame border are fixed limits in these units. Callers working in other units should go through
// the scaled variant.
std::vector<ConvexPiece> BuildSpritePieces(const SpriteLook& _Look, const engine::Rect& _Rect,
                                           const glm::vec4& _Tint) {
    const float smaller = std::min(_Rect.size.x, _Rect.size.y);
    // Alpha is 1 so that multiplying by this colour leaves the tint's transparency as it is.
    const glm::vec4 own{_Look.ownColor[0], _Look.ownColor[1], _Look.ownColor[2], 1.f};
    switch (_Look.shape) {
    case SpriteShape::Quad:
        return {{RoundedCorners(_Rect, 0.f), _Tint}};
    case SpriteShape::RoundedRect:
        return {{RoundedCorners(_Rect, smaller * _Look.cornerShare), _Tint * own}};
    case SpriteShape::Pill:
        return {{RoundedCorners(_Rect, smaller * 0.5f), _Tint}};
    case SpriteShape::Button: {
        // The dark shape fills the rectangle and the bright one is shortened from below, so the
        // dark one shows as a lip under the button. At a height of 100 the lip is 7 high, and the
        // top edges coincide.
        const float lip = _Rect.size.y * 0.07f;
        return {{RoundedCorners(_Rect, smaller * _Look.cornerShare), Shaded(_Tint, 0.68f)},
                {RoundedCorners(Inset(_Rect, 0.f, lip, 0.f, 0.f), smaller * _Look.cornerShare), _Tint}};
    }
    case SpriteShape::Circle:
        return {{Disc(_Rect.Center(), smaller * 0.5f), _Tint}};
    case SpriteShape::Coin:
        return CoinPieces(_Rect, _Tint);
    case SpriteShape::Gem:
        return GemPieces(_Rect, _Tint);
    case SpriteShape::Heart:
        return HeartPieces(_Rect, _Tint);
    case SpriteShape::Frame:
        // The frame has no rounded corners, so its share is passed on as the border's width.
        return FramePieces(_Rect, _Tint, _Look.cornerShare);
    case SpriteShape::HandOpen:
        // Both hands are one drawing with a different finger height: stretched to 0.93 when open,
        // shortened to 0.7 and given a ring when pressing.
        return HandPieces(_Rect, _Tint, 0.93f, false);
    case SpriteShape::HandPress:
        return HandPieces(_Rect, _Tint, 0.7f, true);
    case SpriteShape::SailorExplain:
    case SpriteShape::SailorAction:
    case SpriteShape::SailorCongrats:
        return SailorPieces(_Rect, _Tint, _Look.shape);
    case SpriteShape::Bow:
        return BowPieces(_Rect, _Tint);
    case SpriteShape::Club:
        return ClubPieces(_Rect, _Tint);
    case SpriteShape::Spear:
        return SpearPieces(_Rect, _Tint);
    case SpriteShape::Axe:
        return AxePieces(_Rect, _Tint);
    case SpriteShape::Staff:
        return StaffPieces(_Rect, _Tint);
    case SpriteShape::ArrowUp:
        return ArrowUpPieces(_Rect, _Tint);
    case SpriteShape::Sword:
        return SwordPieces(_Rect, _Tint);
    case SpriteShape::Hourglass:
        return HourglassPieces(_Rect, _Tint);
    case SpriteShape::Target:
        return TargetPieces(_Rect, _Tint);
    case SpriteShape::Star:
        // The notch radius decides the character: 0.42 with 5 points gives a clear star, 0.58 with
        // 8 points a blunter burst.
        return PointedStarPieces(_Rect, c_StarGold * _Tint, 5, 0.42f);
    case SpriteShape::Burst:
        return PointedStarPieces(_Rect, c_BurstOrange * _Tint, 8, 0.58f);
    case SpriteShape::Flame:
        return FlamePieces(_Rect, _Tint);
    case SpriteShape::Snowflake:
        return SnowflakePieces(_Rect, _Tint);
    case SpriteShape::Bounce:
        return BouncePieces(_Rect, _Tint);
    case SpriteShape::Tile: {
        // The darker shape shows as an even border on all four sides, unlike the button's lip:
        // with a smaller side of 100 it is 8 wide and the face keeps 84 of that side.
        const float border = smaller * 0.08f;
        return {{RoundedCorners(_Rect, smaller * _Look.cornerShare), Shaded(_Tint, 0.72f)},
                {RoundedCorners(Inset(_Rect, border, border, border, border), smaller * _Look.cornerShare),
                 _Tint}};
    }
    }
    // Reached when no case matches. As the switch has no default, a compiler that warns about
    // unhandled enumerators can point out a newly added shape.
    return {};
}

// For rectangles whose units aren't pixels; _Unit is the number of pixels to one of them and must
// not be 0. A rectangle 1 unit wide with a corner share of 0.2 has a radius of 0.2, which taken as
// pixels would come out with sharp corners. With 100 pixels to the unit it is built at radius 20,
// with 6 steps per corner, and then shrunk back.
std::vector<ConvexPiece> BuildScaledSpritePieces(const SpriteLook& _Look, const engine::Rect& _Rect,
                                                 const glm::vec4& _Tint, float _Unit) {
    const engine::Rect scaled{_Rect.min * _Unit, _Rect.size * _Unit};
    std::vector<ConvexPiece> pieces = BuildSpritePieces(_Look, scaled, _Tint);
    for (ConvexPiece& piece : pieces) {
        for (glm::vec2& corner : piece.corners) {
            corner /= _Unit;
        }
    }
    return pieces;
}

// The cut is measured on the rectangle, not on the drawn shape. A circle in a rectangle of 200 by
// 100 covers the middle from 50 to 150, so a horizontal amount of 0.25 cuts at 50 and leaves
// nothing of it.
std::vector<ConvexPiece> CutToFill(const std::vector<ConvexPiece>& _Pieces, const engine::Rect& _Rect,
                                   engine::ImageFill _Fill, float _Amount) {
    if (_Fill == engine::ImageFill::None || _Amount >= 1.f) {
        return _Pieces;
    }
    std::vector<ConvexPiece> cut;
    // Written as a negation so that an amount that is not a number also gives an empty result,
    // along with 0 and negative amounts.
    if (!(_Amount > 0.f)) {
        return cut;
    }
    switch (_Fill) {
    case engine::ImageFill::Horizontal:
        // Keeps the left part: with the left edge at 10, a width of 200 and an amount of 0.25,
        // what lies at 60 or less stays. The vertical fill does the same from the lower edge
        // upwards.
        AppendCut(_Pieces, {{{1.f, 0.f}, _Rect.min.x + _Rect.size.x * _Amount}}, cut);
        break;
    case engine::ImageFill::Vertical:
        AppendCut(_Pieces, {{{0.f, 1.f}, _Rect.min.y + _Rect.size.y * _Amount}}, cut);
        break;
    case engine::ImageFill::Radial:
        AppendRadialCut(_Pieces, _Rect.Center(), _Amount, cut);
        break;
    // Already answered by the early return; the case is here to complete the enumeration.
    case engine::ImageFill::None:
        break;
    }
    return cut;
}

void AppendTriangles(const std::vector<ConvexPiece>& _Pieces, std::vector<ColoredVertex>& _Out) {
    for (const ConvexPiece& piece : _Pieces) {
        // A fan around the first corner, which covers the piece exactly because it is convex. A
        // piece of n corners gives n - 2 triangles, so 12 corners give 30 vertices; fewer than 3
        // corners give nothing.
        for (std::size_t index = 2; index < piece.corners.size(); ++index) {
            _Out.push_back({glm::vec3(piece.corners[0], 0.f), piece.color});
            _Out.push_back({glm::vec3(piece.corners[index - 1], 0.f), piece.color});
            _Out.push_back({glm::vec3(piece.corners[index], 0.f), piece.color});
        }
    }
}

void AppendImageTriangles(const SpriteLook& _Look, const engine::Rect& _Rect, const glm::vec4& _Tint,
                          engine::ImageFill _Fill, float _Amount, std::vector<ColoredVertex>& _Out) {
    // Skips images without area and fully transparent ones, which would cost vertices and show
    // nothing. The negated comparisons also turn away sizes or alphas that are not numbers.
    if (!(_Rect.size.x > 0.f && _Rect.size.y > 0.f) || !(_Tint.w > 0.f)) {
        return;
    }
    // The shape is built for the full rectangle and cut afterwards, so a filling bar keeps its
    // rounded left end and uncovers more of the same shape instead of being stretched. The
    // triangles go behind those already in _Out and are therefore painted over them when drawn in
    // order.
    AppendTriangles(CutToFill(BuildSpritePieces(_Look, _Rect, _Tint), _Rect, _Fill, _Amount), _Out);
}

} // namespace platform
