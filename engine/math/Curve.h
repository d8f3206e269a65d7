#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace engine {

// One authored key of a curve. Tangents are slopes (value per unit of time): the slope with which the
// curve arrives at the key and the slope with which it leaves it.
struct CurveKey {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const CurveKey&) const = default;
};

// An authored keyframed curve, evaluated at a float. Between two neighbouring keys it is a cubic Hermite
// spline built from their values and tangents; outside the keys it holds the nearest key's value. An
// empty curve is 0 everywhere and a curve with one key is that key's value everywhere.
class Curve {
public:
    Curve() = default;

    // The keys may come in any order; they are kept sorted by time (keys at equal times keep their order).
    explicit Curve(std::vector<CurveKey> keys);

    // Inserts a key after any key with the same time.
    void AddKey(const CurveKey& key);

    const std::vector<CurveKey>& Keys() const { return m_Keys; }
    bool Empty() const { return m_Keys.empty(); }

    // The curve's value at `time`. At two keys with the same time the later key wins from that time on,
    // which makes a step. A NaN time counts as before the first key.
    float Evaluate(float time) const;

    // The same curve with every value and tangent multiplied by `factor`.
    Curve Scaled(float factor) const;

    bool operator==(const Curve&) const = default;

    // Named presets that content files may use instead of keys.
    static Curve Linear();    // (0, 0) to (1, 1) along a straight line
    static Curve EaseInOut(); // (0, 0) to (1, 1), flat at both ends
    static Curve EaseIn();    // (0, 0) to (1, 1), starting flat and ending at slope 2 (t squared)
    static Curve EaseOut();   // (0, 0) to (1, 1), starting at slope 2 and ending flat
    static Curve Bell();      // 0 at time 0, 1 at time 0.5, back to 0 at time 1, flat at all three
    static Curve Constant(float value = 1.0f); // a single key: the same value everywhere

    // The preset called `name` (case-sensitive, e.g. "EaseInOut"), or nothing for an unknown name.
    static std::optional<Curve> Preset(std::string_view name);

    // The names Preset() knows, for messages that list them.
    static std::span<const std::string_view> PresetNames();

private:
    // Evaluates the Hermite segment from `from` to `to`, where from.time <= time < to.time.
    static float EvaluateSegment(const CurveKey& from, const CurveKey& to, float time);

    std::vector<CurveKey> m_Keys;
};

} // namespace engine
