#pragma once

#include "engine/resources/ContentRange.h"

/// The ranges shared by many content fields. A field with a reason of its own declares its range where
/// it is read; these are the ones whose reason is the same everywhere.
namespace engine::ranges {

/// A position or an offset in world units: the whole playing field lies within a few hundred units, so
/// anything beyond ten thousand is a typing error that would put the object out of every view.
inline constexpr ContentRange<float> c_Position{-10000.f, 10000.f};
/// A size or a length in world units (a width, a radius, a height), never below 0.
inline constexpr ContentRange<float> c_Size{0.f, 10000.f};
/// An angle in degrees; a few turns at most.
inline constexpr ContentRange<float> c_Angle{-3600.f, 3600.f};
/// A colour channel, from 0 to 1 (a colour text "#RRGGBB" gives the same range).
inline constexpr ContentRange<float> c_Colour{0.f, 1.f};
/// A share of something: a percentage written as a fraction, a blend, an alpha.
inline constexpr ContentRange<float> c_Fraction{0.f, 1.f};
/// A duration in seconds that something divides by or waits on in a loop: above 0 and at most an hour.
inline constexpr ContentRange<float> c_Duration{0.001f, 3600.f};
/// A delay in seconds that may be 0 (nothing waits).
inline constexpr ContentRange<float> c_Delay{0.f, 3600.f};
/// A speed in world units (or turns) per second; 0 stands still, negative would run backwards.
inline constexpr ContentRange<float> c_Speed{0.f, 1000.f};
/// The place of an asset in an ordered list.
inline constexpr ContentRange<int> c_Order{-100000, 100000};
/// A count of things created at once (particles, sides of a shape); each one costs memory and time.
inline constexpr ContentRange<int> c_SmallCount{0, 1000};

} // namespace engine::ranges
