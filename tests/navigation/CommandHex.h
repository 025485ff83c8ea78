// Commands written as 16 hex digits in the tests.
#pragma once

#include <string>
#include <string_view>

#include "structures/Structure_Common.h"

// The command of 16 hex digits; anything else fails the test.
VM_Command CommandFromHex(std::string_view Digits);
std::string HexOf(const VM_Command& Command);
VM_Command CommandOfBits(std::uint64_t Bits);
std::uint64_t BitsOfCommand(const VM_Command& Command);
