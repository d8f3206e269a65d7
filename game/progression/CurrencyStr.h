#pragma once

#include <array>
#include <string>

namespace game {

/// Formats every amount of currency the interface shows: plain below 1000, then scaled by thousands
/// with one truncated decimal and a suffix ("1.1K", "15.5K", "1.2M"), and "Max" for the largest amount.
namespace CurrencyStr {

inline constexpr std::array<const char*, 11> s_Letters = {"",  "K", "M", "B", "T", "q",
                                                          "Q", "s", "S", "O", "N"};

std::string Format(int _Value);

} // namespace CurrencyStr

} // namespace game
