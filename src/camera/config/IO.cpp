/*
 * Does file work for the game, limited to its data and save directories. Operations that read or
 * change files first pass their paths through Allowed, which resolves them and compares them with
 * both roots. Failures of the file system are logged and come back as false or an empty optional,
 * or only as the log line where nothing is returned. The name functions at the end work on the
 * text alone and split at '/' only.
 */
#include "src/camera/config/IO.h"

#include "engine/core/Log.h"
#include "engine/core/Paths.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace Game::Character::Utils {

namespace fs = std::filesystem;

namespace {

// The path with "..", "." and symbolic links of its existing part resolved.
fs::path Resolved(const fs::path& path)
{
    std::error_code error;
    // weakly_canonical accepts a path whose last parts do not exist yet, as with a file about to
    // be written.
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    return error ? fs::absolute(path).lexically_normal() : resolved;
}

// `path` must be resolved already; the root is resolved here. Whole elements are compared, not
// characters, so /game/database is not within /game/data. The root itself counts as within.
bool IsWithin(const fs::path& path, const fs::path& root)
{
    if (root.empty())
        return false;
    const fs::path base = Resolved(root);
    const auto [baseEnd, pathEnd] = std::mismatch(base.begin(), base.end(), path.begin(), path.end());
    // A trailing separator of the root reads as one empty last element.
    return baseEnd == base.end() || (std::next(baseEnd) == base.end() && baseEnd->empty());
}

// Logs and refuses paths outside the game's folders.
bool Allowed(const std::string& path)
{
    if (IO::IsInsideGameFolders(path))
        return true;
    engine::Log::Warning("IO: {} is outside the game's folders; refused", path);
    return false;
}

// True means success, so callers can return the result directly.
bool Report(const std::error_code& error, const char* operation, const std::string& path)
{
    if (error)
        engine::Log::Warning("IO: cannot {} {}: {}", operation, path, error.message());
    return !error;
}

// The size is passed on as a byte count, so the elements of `Bytes` must be one byte wide and
// contiguous.
template <typename Bytes>
bool WriteWhole(const std::string& path, const Bytes& bytes)
{
    if (!Allowed(path))
        return false;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the last bytes; testing the stream before that would miss a failure to write
    // them.
    out.close();
    if (!out)
        engine::Log::Warning("IO: cannot write {}", path);
    return static_cast<bool>(out);
}

std::string LastElement(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Position of the extension's dot in a file name; npos when it has none (a trailing dot counts as none).
std::size_t ExtensionDot(const std::string& name)
{
    // For "a.tar.gz" this is the second dot. In ".hidden" the dot at 0 counts, so the whole name
    // is the extension.
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos || dot + 1 == name.size() ? std::string::npos : dot;
}

} // namespace

bool IO::IsInsideGameFolders(const std::string& path)
{
    const fs::path resolved = Resolved(path);
    return IsWithin(resolved, engine::Paths::DataDirectory()) || IsWithin(resolved, engine::Paths::SaveDirectory());
}

// A path that is no regular file gives nullopt without a warning, unlike a refused path or a
// failed read.
std::optional<std::string> IO::ReadTextFile(const std::string& absolutPath)
{
    if (!Allowed(absolutPath))
        return std::nullopt;
    std::error_code error;
    if (!fs::is_regular_file(absolutPath, error))
        return std::nullopt;
    std::ifstream in(absolutPath, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // Tests `in`, not `text`: an empty file sets the fail bit of `text`, yet is a good read of an
    // empty text.
    if (!in) {
        engine::Log::Warning("IO: cannot read {}", absolutPath);
        return std::nullopt;
    }
    return text.str();
}

bool IO::WriteTextFile(const std::string& absolutPath, const std::string& content)
{
    return WriteWhole(absolutPath, content);
}

bool IO::WriteBinaryFile(const std::string& path, const std::vector<std::uint8_t>& bytes)
{
    return WriteWhole(path, bytes);
}

// Also false for a directory and for a refused path.
bool IO::FileExists(const std::string& path)
{
    std::error_code error;
    return Allowed(path) && fs::is_regular_file(path, error);
}

bool IO::DeleteFile(const std::string& absolutPath)
{
    if (!FileExists(absolutPath))
        return false;
    std::error_code error;
    fs::remove(absolutPath, error);
    return Report(error, "delete", absolutPath);
}

// Removes the whole tree; a directory that is not there is no error.
void IO::DeleteDir(const std::string& absolutPath)
{
    if (!Allowed(absolutPath))
        return;
    std::error_code error;
    fs::remove_all(absolutPath, error);
    Report(error, "delete", absolutPath);
}

void IO::RenameFile(const std::string& absolutPath, const std::string& newName)
{
    // An absolute `newName`, or one with "..", can lead out of the folder, so the target is
    // checked as well as the source.
    const std::string target = (fs::path(absolutPath).parent_path() / newName).string();
    if (!Allowed(absolutPath) || !Allowed(target))
        return;
    std::error_code error;
    fs::rename(absolutPath, target, error);
    Report(error, "rename", absolutPath);
}

bool IO::CopyFile(const std::string& src, const std::string& dst, bool overwrite)
{
    if (!Allowed(src) || !Allowed(dst))
        return false;
    std::error_code error;
    if (!fs::is_regular_file(src, error) || (!overwrite && fs::exists(dst, error)))
        return false;
    // Overwriting can be on here, as an existing target has been turned away above when
    // `overwrite` is false.
    fs::copy_file(src, dst, fs::copy_options::overwrite_existing, error);
    return Report(error, "copy", src);
}

// Merges into the target: files of the same name are replaced, others there stay.
void IO::CopyDirs(const std::string& sourceDirectory, const std::string& targetDirectory)
{
    if (!Allowed(sourceDirectory) || !Allowed(targetDirectory))
        return;
    std::error_code error;
    fs::create_directories(targetDirectory, error);
    if (!Report(error, "create", targetDirectory))
        return;
    // Links are copied as links: following one could bring in files from outside the game's folders.
    fs::copy(sourceDirectory, targetDirectory,
             fs::copy_options::recursive | fs::copy_options::overwrite_existing | fs::copy_options::copy_symlinks, error);
    Report(error, "copy", sourceDirectory);
}

std::string IO::GetFileName(const std::string& absolutPath) { return LastElement(absolutPath); }

std::string IO::GetFileNameWithoutExtension(const std::string& absolutPath)
{
    const std::string name = LastElement(absolutPath);
    // Cuts at the last dot even when it ends the name: "a.tar.gz" gives "a.tar" and "name." gives
    // "name".
    const auto dot = name.find_last_of('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

// The dot is part of the result: "Save.JSON" gives ".json".
std::string IO::GetExtension(const std::string& absolutPath)
{
    const std::string name = LastElement(absolutPath);
    const auto dot = ExtensionDot(name);
    if (dot == std::string::npos)
        return {};
    std::string extension = name.substr(dot);
    // The unsigned char matters, since std::tolower is undefined for negative values other than
    // EOF.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension;
}

// Paths with backslashes need this before the name functions can split them.
std::string IO::ConvertFileSeparators(const std::string& path)
{
    std::string converted = path;
    std::replace(converted.begin(), converted.end(), '\\', '/');
    return converted;
}

} // namespace Game::Character::Utils
