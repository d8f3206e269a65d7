#pragma once

#include <string>

namespace CLI {
class Validator;
}

namespace platform {

/// Checks for the number flags of the game's programs. Each reads the text as given, before it is
/// converted, and refuses in plain words what is no number of the kind, NaN, an infinity and anything
/// out of range: "--frames must be a whole number from 0 to 100000000, not "abc"".
CLI::Validator WholeNumberFrom(long long _Min, long long _Max);
CLI::Validator NumberFrom(double _Min, double _Max);

/// A command-line problem as the player reads it: the option's name followed by what it must be, without
/// the colon the parser puts between them.
std::string PlainFlagMessage(const std::string& _Message);

} // namespace platform
