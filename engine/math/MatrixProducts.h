#pragma once

#include <glm/glm.hpp>

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace engine {

// The products of 4×4 matrices that transforms compose, four lanes at a time where the processor has
// them. Each lane does the very multiplications and additions of glm's own operators, in the same order
// and without fused steps, so the results are the same to the bit: a kept world matrix never depends on
// which of the two worked it out.

#if defined(__SSE__)
namespace simd {

inline __m128 Load(const glm::vec4& _Column) {
    return _mm_loadu_ps(&_Column.x);
}

template <int Lane>
inline __m128 Splat(__m128 _Value) {
    return _mm_shuffle_ps(_Value, _Value, _MM_SHUFFLE(Lane, Lane, Lane, Lane));
}

} // namespace simd
#endif

/// _Left * _Right: every column of the product is the left columns weighted by the right column's
/// components, summed from the first to the last.
inline glm::mat4 MultiplyMatrices(const glm::mat4& _Left, const glm::mat4& _Right) {
#if defined(__SSE__)
    const __m128 left0 = simd::Load(_Left[0]);
    const __m128 left1 = simd::Load(_Left[1]);
    const __m128 left2 = simd::Load(_Left[2]);
    const __m128 left3 = simd::Load(_Left[3]);
    glm::mat4 product;
    for (int column = 0; column < 4; ++column) {
        const __m128 weights = simd::Load(_Right[column]);
        __m128 sum = _mm_add_ps(_mm_mul_ps(left0, simd::Splat<0>(weights)),
                                _mm_mul_ps(left1, simd::Splat<1>(weights)));
        sum = _mm_add_ps(sum, _mm_mul_ps(left2, simd::Splat<2>(weights)));
        sum = _mm_add_ps(sum, _mm_mul_ps(left3, simd::Splat<3>(weights)));
        _mm_storeu_ps(&product[column].x, sum);
    }
    return product;
#else
    return _Left * _Right;
#endif
}

/// _Matrix * _Vector: the columns weighted by the vector's components, summed in two pairs and then
/// together.
inline glm::vec4 MultiplyVector(const glm::mat4& _Matrix, const glm::vec4& _Vector) {
#if defined(__SSE__)
    const __m128 weights = simd::Load(_Vector);
    const __m128 first = _mm_add_ps(_mm_mul_ps(simd::Load(_Matrix[0]), simd::Splat<0>(weights)),
                                    _mm_mul_ps(simd::Load(_Matrix[1]), simd::Splat<1>(weights)));
    const __m128 second = _mm_add_ps(_mm_mul_ps(simd::Load(_Matrix[2]), simd::Splat<2>(weights)),
                                     _mm_mul_ps(simd::Load(_Matrix[3]), simd::Splat<3>(weights)));
    glm::vec4 product;
    _mm_storeu_ps(&product.x, _mm_add_ps(first, second));
    return product;
#else
    return _Matrix * _Vector;
#endif
}

} // namespace engine
