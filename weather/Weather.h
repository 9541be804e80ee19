// Weather: loading METAR text from a file and setting it as the simulator's global weather.
// Texts are 8-bit in the locale's encoding; the window converts them at its edge.
#pragma once

#include "platform/prompts/Prompts.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

// The most a METAR file gives; the rest of a longer file is left unread.
inline constexpr std::size_t kMetarFileLimit = 4096;

// The METAR text of a file: its first 4096 bytes at most, up to the first zero byte, line ends
// kept. Nothing when the file cannot be opened for reading.
std::optional<std::string> ReadMetarFile(const std::string& path);

// The Load command: asks for a .metar file and returns its text as the new METAR. Nothing when
// the pilot cancels, or when the file cannot be opened (after an error box naming it).
std::optional<std::string> OnLoadMetar(Prompts& prompts);

// The weather Set! command: while connected, takes the text from `takeMetar` (the window reads
// its box only then), makes the weather global and hands the text over unchanged, then tells
// whether both calls went through. Not connected, it only says so and takes nothing.
void OnSetWeather(const std::function<std::string()>& takeMetar, Prompts& prompts);
