#pragma once
// Loads a level file into an authoring layout (GetObject) and writes the layout straight back
// (SetData) to another file: what `ringmerge --headless --author IN --author-save OUT` runs.
//
//   std::string message;
//   if (!AuthorRoundTrip("assets/levels/Level1.json", "out.json", message)) print message;

#include <filesystem>
#include <string>

#include "game/gameplay/LevelData.h"

// False with one message naming the file and what is wrong; `message` also receives the
// loader's warnings when it succeeds. `verdict`, when given, receives AuthoringVerdict of the
// saved level.
bool AuthorRoundTrip(const std::filesystem::path& in, const std::filesystem::path& out,
                     std::string& message, std::string* verdict = nullptr);

// The level as the layout writes it back: GetObject into a fresh layout, then SetData.
bool AuthorRoundTrip(const LevelData& in, LevelData& out, std::string& message);

// Writes LevelDataLoader::Write's text; false with a message naming the file.
bool WriteLevelFile(const std::filesystem::path& file, const LevelData& level,
                    std::string& message);
