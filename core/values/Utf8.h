#pragma once

#include <string>
#include <string_view>

// Reading bytes as UTF-8 text the way the runtime's decoder does.
namespace TorvaneInt::Security::Utf8 {

bool IsWellFormed(std::string_view bytes);

// The text of the bytes: well-formed sequences as they are, each maximal ill-formed subsequence replaced by U+FFFD.
std::string ReplaceIllFormed(std::string_view bytes);

}  // namespace TorvaneInt::Security::Utf8
