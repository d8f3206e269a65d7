#pragma once

#include <cstdint>
#include <random>

namespace engine {

/// The engine's one random generator. Draws are defined bit for bit from the seed (no library
/// distribution whose output differs between standard libraries), so a seed plus the input log
/// reproduces a whole chapter.
class Random {
public:
    explicit Random(std::uint32_t _Seed = 5489u) : m_Generator(_Seed) {}

    void Seed(std::uint32_t _Seed) { m_Generator.seed(_Seed); }

    /// An integer in [_Min, _Max): the upper bound is excluded. Returns _Min when the range is empty.
    int Range(int _Min, int _Max);
    /// A float in [_Min, _Max]: both bounds can be drawn.
    float Range(float _Min, float _Max);
    /// A float in [0, 1], both bounds included.
    float Value();

private:
    std::mt19937 m_Generator;
};

} // namespace engine
