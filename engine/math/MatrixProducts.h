#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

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

/// One column of a product: the left columns weighted by the weights' components, summed from the first
/// to the last.
inline __m128 Column(const __m128 (&_Left)[4], __m128 _Weights) {
    __m128 sum =
        _mm_add_ps(_mm_mul_ps(_Left[0], Splat<0>(_Weights)), _mm_mul_ps(_Left[1], Splat<1>(_Weights)));
    sum = _mm_add_ps(sum, _mm_mul_ps(_Left[2], Splat<2>(_Weights)));
    return _mm_add_ps(sum, _mm_mul_ps(_Left[3], Splat<3>(_Weights)));
}

} // namespace simd
#endif

/// _Left * _Right: every column of the product is the left columns weighted by the right column's
/// components, summed from the first to the last.
inline glm::mat4 MultiplyMatrices(const glm::mat4& _Left, const glm::mat4& _Right) {
#if defined(__SSE__)
    const __m128 left[4] = {simd::Load(_Left[0]), simd::Load(_Left[1]), simd::Load(_Left[2]),
                            simd::Load(_Left[3])};
    glm::mat4 product;
    for (int column = 0; column < 4; ++column) {
        _mm_storeu_ps(&product[column].x, simd::Column(left, simd::Load(_Right[column])));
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

/// translate(_Position) * mat4_cast(_Rotation) * scale(_Scale), with glm's very operations: the
/// translation column is the identity's columns weighted by the position and summed, each scale column
/// an identity column times its factor, and both products are MultiplyMatrices'. The matrices are built
/// and multiplied in registers, four lanes at a time.
inline glm::mat4 ComposeLocalMatrix(const glm::vec3& _Position, const glm::quat& _Rotation,
                                    const glm::vec3& _Scale) {
#if defined(__SSE__)
    const __m128 unit0 = _mm_setr_ps(1.f, 0.f, 0.f, 0.f);
    const __m128 unit1 = _mm_setr_ps(0.f, 1.f, 0.f, 0.f);
    const __m128 unit2 = _mm_setr_ps(0.f, 0.f, 1.f, 0.f);
    const __m128 unit3 = _mm_setr_ps(0.f, 0.f, 0.f, 1.f);
    __m128 placed =
        _mm_add_ps(_mm_mul_ps(unit0, _mm_set1_ps(_Position.x)), _mm_mul_ps(unit1, _mm_set1_ps(_Position.y)));
    placed = _mm_add_ps(placed, _mm_mul_ps(unit2, _mm_set1_ps(_Position.z)));
    const __m128 translation[4] = {unit0, unit1, unit2, _mm_add_ps(placed, unit3)};
    const glm::mat4 rotation = glm::mat4_cast(_Rotation);
    const __m128 turned[4] = {simd::Column(translation, simd::Load(rotation[0])),
                              simd::Column(translation, simd::Load(rotation[1])),
                              simd::Column(translation, simd::Load(rotation[2])),
                              simd::Column(translation, simd::Load(rotation[3]))};
    glm::mat4 local;
    _mm_storeu_ps(&local[0].x, simd::Column(turned, _mm_mul_ps(unit0, _mm_set1_ps(_Scale.x))));
    _mm_storeu_ps(&local[1].x, simd::Column(turned, _mm_mul_ps(unit1, _mm_set1_ps(_Scale.y))));
    _mm_storeu_ps(&local[2].x, simd::Column(turned, _mm_mul_ps(unit2, _mm_set1_ps(_Scale.z))));
    _mm_storeu_ps(&local[3].x, simd::Column(turned, unit3));
    return local;
#else
    return glm::translate(glm::mat4(1.f), _Position) * glm::mat4_cast(_Rotation) *
           glm::scale(glm::mat4(1.f), _Scale);
#endif
}

} // namespace engine
