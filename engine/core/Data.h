#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class DataDocument;

// Read-only view of one node of a parsed JSON data file (scenes, templates, configuration assets).
// A missing member reads as a null node, so lookups chain without checks.
class DataNode {
public:
    DataNode() = default;

    bool IsNull() const;
    bool IsBool() const;
    bool IsNumber() const;
    bool IsString() const;
    bool IsArray() const;
    bool IsObject() const;

    bool AsBool(bool fallback = false) const;
    int AsInt(int fallback = 0) const;
    float AsFloat(float fallback = 0.0f) const;
    double AsDouble(double fallback = 0.0) const;
    std::string AsString(const std::string& fallback = {}) const;

    std::size_t Size() const;
    DataNode operator[](std::size_t index) const;
    DataNode operator[](const char* key) const { return Get(key); }
    DataNode Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // Compact JSON text of this node for a message, cut to `limit` characters with "..." when longer, so
    // a message stays one line of sane length whatever the data holds (line breaks in texts are escaped).
    std::string Shown(std::size_t limit = ShownLimit) const;

    static constexpr std::size_t ShownLimit = 80;

private:
    friend class DataDocument;
    explicit DataNode(const void* node) : node(node) {}
    const void* node = nullptr;
};

// Owns one parsed JSON text.
class DataDocument {
public:
    DataDocument();
    ~DataDocument();
    DataDocument(DataDocument&&) noexcept;
    DataDocument& operator=(DataDocument&&) noexcept;

    // Data nested deeper than this is refused when read: no file of the game comes near it, and every
    // reader of a tree may then walk it recursively.
    static constexpr int MaxDepth = 256;

    // Parses `text`; on failure returns nothing and sets `error` to a readable reason.
    static std::optional<DataDocument> Parse(const std::string& text, std::string* error = nullptr);
    // Reads and parses a file; on failure returns nothing and sets `error` (naming the file).
    static std::optional<DataDocument> Load(const std::string& path, std::string* error = nullptr);

    DataNode Root() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl;
};

} // namespace engine
