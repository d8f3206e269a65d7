#include "engine/math/MatrixProducts.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cmath>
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

/// The same bits in every lane, except that a NaN matches any NaN: which of two NaN operands a sum or a
/// product passes on is left to the compiler (it may swap them), in glm's own code as much as in ours.
bool SameBitsOrBothNaN(const glm::mat4& _A, const glm::mat4& _B) {
    for (int column = 0; column < 4; ++column) {
        for (int row = 0; row < 4; ++row) {
            const float a = _A[column][row];
            const float b = _B[column][row];
            if (!(std::isnan(a) && std::isnan(b)) && !SameBits(a, b)) {
                return false;
            }
        }
    }
    return true;
}

TEST(MatrixProductsTest, LocalMatricesAreGlmsToTheBit) {
    // Places, turns and scales of every magnitude, with the zeros of both signs, infinities and NaN, so
    // that every lane's rounding, sign of zero and NaN is compared.
    constexpr float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float tiny = std::numeric_limits<float>::denorm_min();
    const std::vector<float> values = {0.f, -0.f, 1.f, -1.f, 0.5f, -3.25f, 1e-3f, 7e5f, tiny, -inf, nan};
    std::vector<glm::vec3> vectors;
    for (std::size_t index = 0; index < values.size(); ++index) {
        vectors.emplace_back(values[index], values[(index + 3) % values.size()],
                             values[(index + 7) % values.size()]);
    }
    vectors.emplace_back(1.f);
    vectors.emplace_back(-0.f, 0.f, -0.f);
    std::vector<glm::quat> rotations = {
        glm::identity<glm::quat>(),
        glm::quat(0.f, 0.f, 1.f, 0.f),
        glm::quat(-0.f, 0.f, -1.f, -0.f),
        glm::angleAxis(glm::radians(37.f), glm::normalize(glm::vec3(0.2f, 1.f, -0.4f))),
        glm::quat(nan, 0.f, 0.f, 1.f),
        glm::quat(1.f, inf, 0.f, 0.f)};
    std::mt19937 random(11);
    std::uniform_real_distribution<float> mantissa(-1.f, 1.f);
    std::uniform_int_distribution<int> exponent(-20, 20);
    for (int index = 0; index < 30; ++index) {
        const auto draw = [&] {
            return std::ldexp(mantissa(random), exponent(random));
        };
        vectors.emplace_back(draw(), draw(), draw());
        rotations.push_back(glm::normalize(glm::quat(draw(), draw(), draw(), draw())));
    }
    for (std::size_t place = 0; place < vectors.size(); ++place) {
        for (std::size_t turn = 0; turn < rotations.size(); ++turn) {
            for (std::size_t scale = 0; scale < vectors.size(); scale += 3) {
                SCOPED_TRACE(testing::Message()
                             << "place " << place << ", turn " << turn << ", scale " << scale);
                const glm::mat4 expected = glm::translate(glm::mat4(1.f), vectors[place]) *
                                           glm::mat4_cast(rotations[turn]) *
                                           glm::scale(glm::mat4(1.f), vectors[scale]);
                EXPECT_TRUE(SameBitsOrBothNaN(
                    engine::ComposeLocalMatrix(vectors[place], rotations[turn], vectors[scale]), expected));
            }
        }
    }
}

} // namespace
} // namespace enginetest
