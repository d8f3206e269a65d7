#pragma once

// Turning a float into an integer, the three ways the game does it. Every function saturates: a value
// beyond the range of int gives INT_MAX or INT_MIN instead of undefined behaviour, and NaN gives 0.
namespace engine {

// Nearest integer, with halves going to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
int RoundHalfToEven(double value);

// Largest integer not greater than the value: 2.7 gives 2, -2.1 gives -3.
int FloorToInt(double value);

// Integer part, dropping the fraction toward zero: 2.7 gives 2, -2.7 gives -2.
int TruncateToInt(double value);

} // namespace engine
