#pragma once

#include <string>
#include <vector>

// Conversions of settings values.

// True when the text starts with "T", "t", "Y", "y" or a digit from "1" to
// "9"; false otherwise ("0", "false", "no", the empty text).
bool StrToBool(const char* str);

// The decimal value of the text by strtol's rule (leading blanks, an optional
// sign, digits; 0 when there are none), kept within 32 bits: settings files
// hold 32-bit values, and a longer number saturates like strtol does.
long StrToLong(const char* str);

// Appends the pieces of `text` between occurrences of `separator`.
void SplitString(std::vector<std::string>& out, const std::string& text, const std::string& separator);
