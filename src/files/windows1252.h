#pragma once
// Single-byte Windows-1252 text as stored in our files, converted to and
// from the program's UTF-8 strings. The five byte values the code page
// leaves unassigned map to the C1 control points of the same value, so every
// byte survives a read and write unchanged.

#include <string>
#include <string_view>

namespace lumira {

// Code point of one Windows-1252 byte.
char32_t Cp1252ToCodePoint(unsigned char byte);

// Byte for a code point; '?' when the code page has no such character.
unsigned char CodePointToCp1252(char32_t codePoint);

// Stored bytes to UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);

// UTF-8 to stored bytes: one byte per character; malformed UTF-8 sequences
// and unmappable characters become '?'.
std::string Utf8ToCp1252(std::string_view utf8);

}  // namespace lumira
