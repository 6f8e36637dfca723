#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Game::Character::Utils {

// Whole-file helpers for the camera configuration files and the tools that tune them. Paths are absolute
// and must lie inside the game's own folders (the data directory or the save directory); any other path
// is refused with a log line, as are failures of the file system, and the operation does nothing.
class IO {
public:
    // None when the file does not exist.
    static std::optional<std::string> ReadTextFile(const std::string& absolutPath);
    // Creates or replaces the file; false when it was refused or could not be written.
    static bool WriteTextFile(const std::string& absolutPath, const std::string& content);
    static bool WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes);
    static bool FileExists(const std::string& path);
    // False when there is no such file.
    static bool DeleteFile(const std::string& absolutPath);
    // A file is deleted; a directory with everything in it.
    static void DeleteDir(const std::string& absolutPath);
    // Moves the file to its own directory + "/" + newName.
    static void RenameFile(const std::string& absolutPath, const std::string& newName);
    // False when src does not exist, or dst does and overwrite is off.
    static bool CopyFile(const std::string& src, const std::string& dst, bool overwrite);
    // Copies every file and subdirectory (replacing files), creating the target when missing.
    static void CopyDirs(const std::string& sourceDirectory, const std::string& targetDirectory);

    static std::string GetFileName(const std::string& absolutPath);
    static std::string GetFileNameWithoutExtension(const std::string& absolutPath);
    // With its dot, in lower case; empty when there is none.
    static std::string GetExtension(const std::string& absolutPath);
    // Every "\" becomes "/".
    static std::string ConvertFileSeparators(const std::string& path);

    // Whether `path` lies inside the data directory or the save directory.
    static bool IsInsideGameFolders(const std::string& path);
};

} // namespace Game::Character::Utils
