#include "engine/math/MatrixProducts.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace enginetest {
namespace {

template <class Value>
bool SameBits(const Value& _A, const Value& _B) {
    return std::memcmp(&_A, &_B, sizeof(Value)) == 0;
}

/// Matrices of the kinds transforms compose (placings, turns, scales, the zeros of both signs they hold)
/// and odd ones (tiny, huge, overflowing), with random ones of every magnitude.
std::vector<glm::mat4> SampleMatrices() {
    const glm::vec3 position{-3.25f, 0.f, 1e-3f};
    const glm::quat turn = glm::angleAxis(glm::radians(37.f), glm::normalize(glm::vec3(0.2f, 1.f, -0.4f)));
    std::vector<glm::mat4> samples = {
        glm::mat4(1.f),
        glm::translate(glm::mat4(1.f), position),
        glm::mat4_cast(turn),
        glm::scale(glm::mat4(1.f), glm::vec3(-2.f, 0.5f, -0.f)),
        glm::translate(glm::mat4(1.f), position) * glm::mat4_cast(turn) *
            glm::scale(glm::mat4(1.f), glm::vec3(3.f)),
        glm::mat4(-0.f),
        glm::mat4(std::numeric_limits<float>::denorm_min()),
        glm::mat4(std::numeric_limits<float>::max()),
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<float> mantissa(-1.f, 1.f);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int index = 0; index < 40; ++index) {
        glm::mat4 matrix;
        for (int column = 0; column < 4; ++column) {
            for (int row = 0; row < 4; ++row) {
                matrix[column][row] = std::ldexp(mantissa(random), exponent(random));
            }
        }
        samples.push_back(matrix);
    }
    return samples;
}

TEST(MatrixProductsTest, ProductsAreGlmsToTheBit) {
    const std::vector<glm::mat4> samples = SampleMatrices();
    for (std::size_t left = 0; left < samples.size(); ++left) {
        for (std::size_t right = 0; right < samples.size(); ++right) {
            SCOPED_TRACE(testing::Message() << "matrices " << left << " and " << right);
            EXPECT_TRUE(SameBits(engine::MultiplyMatrices(samples[left], samples[right]),
                                 samples[left] * samples[right]));
            const glm::vec4 point(samples[right][3].x, samples[right][2].y, samples[right][1].z, 1.f);
            EXPECT_TRUE(SameBits(engine::MultiplyVector(samples[left], point), samples[left] * point));
            EXPECT_TRUE(SameBits(engine::MultiplyVector(samples[left], samples[right][0]),
                                 samples[left] * samples[right][0]));
        }
    }
}

} // namespace
} // namespace enginetest
