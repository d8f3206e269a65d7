#include "engine/math/Curve.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace engine {
namespace {

bool KeyTimeLess(float time, const CurveKey& key) {
    return time < key.time;
}

/// Curves up to this many keys find their segment by walking from the front.
constexpr std::size_t c_WalkedKeyCount = 8;

constexpr std::array<std::string_view, 6> c_PresetNames = {"Linear",  "EaseInOut", "EaseIn",
                                                           "EaseOut", "Bell",      "Constant"};

} // namespace

Curve::Curve(std::vector<CurveKey> keys) : m_Keys(std::move(keys)) {
    std::stable_sort(m_Keys.begin(), m_Keys.end(),
                     [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

void Curve::AddKey(const CurveKey& key) {
    const auto position = std::upper_bound(m_Keys.begin(), m_Keys.end(), key.time, KeyTimeLess);
    m_Keys.insert(position, key);
}

// Evaluated for every animated thing every frame: the segment's formula is taken in, not called.
[[gnu::flatten]] float Curve::Evaluate(float time) const {
    if (m_Keys.empty()) {
        return 0.0f;
    }
    if (std::isnan(time) || time <= m_Keys.front().time) {
        return m_Keys.front().value;
    }
    if (time >= m_Keys.back().time) {
        return m_Keys.back().value;
    }
    // The first key after `time` exists and is not the first key, by the two tests above. Authored
    // curves have a handful of keys, which a walk from the front passes sooner than a halving search.
    if (m_Keys.size() <= c_WalkedKeyCount) {
        const CurveKey* next = &m_Keys[1];
        while (!KeyTimeLess(time, *next)) {
            ++next;
        }
        return EvaluateSegment(*(next - 1), *next, time);
    }
    const auto next = std::upper_bound(m_Keys.begin(), m_Keys.end(), time, KeyTimeLess);
    return EvaluateSegment(*(next - 1), *next, time);
}

float Curve::EvaluateSegment(const CurveKey& from, const CurveKey& to, float time) {
    const float length = to.time - from.time;
    const float s = (time - from.time) / length;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float startWeight = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float startSlopeWeight = s3 - 2.0f * s2 + s;
    const float endWeight = -2.0f * s3 + 3.0f * s2;
    const float endSlopeWeight = s3 - s2;
    // The tangents are per unit of time, so they are scaled by the segment's length.
    return startWeight * from.value + startSlopeWeight * length * from.outTangent + endWeight * to.value +
           endSlopeWeight * length * to.inTangent;
}

Curve Curve::Scaled(float factor) const {
    Curve scaled = *this;
    for (CurveKey& key : scaled.m_Keys) {
        key.value *= factor;
        key.inTangent *= factor;
        key.outTangent *= factor;
    }
    return scaled;
}

Curve Curve::Linear() {
    return Curve({{0.0f, 0.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f, 1.0f}});
}

Curve Curve::EaseInOut() {
    return Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

Curve Curve::EaseIn() {
    return Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 2.0f, 2.0f}});
}

Curve Curve::EaseOut() {
    return Curve({{0.0f, 0.0f, 2.0f, 2.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

Curve Curve::Bell() {
    return Curve({{0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}});
}

Curve Curve::Constant(float value) {
    return Curve({{0.0f, value, 0.0f, 0.0f}});
}

std::optional<Curve> Curve::Preset(std::string_view name) {
    if (name == "Linear") {
        return Linear();
    }
    if (name == "EaseInOut") {
        return EaseInOut();
    }
    if (name == "EaseIn") {
        return EaseIn();
    }
    if (name == "EaseOut") {
        return EaseOut();
    }
    if (name == "Bell") {
        return Bell();
    }
    if (name == "Constant") {
        return Constant();
    }
    return std::nullopt;
}

std::span<const std::string_view> Curve::PresetNames() {
    return c_PresetNames;
}

} // namespace engine
