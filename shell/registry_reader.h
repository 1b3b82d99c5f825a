// Reads the bot's settings of the current user. A registry-style path "Software\<organization>\<application>"
// names the settings file of that organization (user scope, INI format); further parts are groups.
#pragma once

#include <cstdint>
#include <string>

enum class RegistryRoot { CurrentUser };

constexpr std::uint32_t kRegistryTypeString = 1;

// Copies the value's text and its terminating zero into `data`; `size` is the room in, the bytes needed out.
// 0 on success, -1 when the key cannot be opened (no such settings), -2 when the value is missing or
// does not fit.
int QueryRegistryValue(RegistryRoot root, const char* subkey, const char* valueName, std::uint32_t* type,
                       char* data, std::uint32_t* size);

// The text of a value under "Software\Bruskavel\", at most 259 characters; empty when it cannot be read
// or is longer.
std::string ReadRegistryString(const char* valueName);
