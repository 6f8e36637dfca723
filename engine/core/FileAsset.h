#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Content made from a file by the loader for the file's extension: a PNG texture, raw bytes, a sound. The
// asset store makes each once and shares it (by std::shared_ptr) with everything that loads it; a holder may
// keep it past the runtime.
class FileAsset {
public:
    virtual ~FileAsset() = default;
};

// Makes the asset from the file at `file` (an absolute path); null, with `error` saying why, when it cannot.
using FileLoader = std::function<std::shared_ptr<FileAsset>(const std::string& file, std::string& error)>;

// The loaders by file extension (".png"). Modules register theirs when the program starts:
//   const bool registered = FileLoaders::Register(".wav", &LoadWav);
class FileLoaders {
public:
    // Replaces any loader registered for the extension; returns true, for use in a static initialiser.
    static bool Register(std::string extension, FileLoader loader);
    // Null when none is registered.
    static const FileLoader* Find(std::string_view extension);
    // The registered extensions in alphabetical order, the order in which Resources tries them.
    static std::vector<std::string> Extensions();
};

} // namespace engine
