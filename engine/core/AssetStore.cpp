/*
 * Loads assets, templates and file assets by path on first request and hands out the kept result
 * afterwards. Each loader looks in its cache, then in the record of failed paths, and only then
 * goes on to load. Assets and templates share one map, and all three loaders share the failure
 * record, so a path that failed as one kind gives null as another unless that kind already holds
 * it. Reading an asset's fields can lead back here through AssetResolver, which loads what the
 * fields refer to.
 */
#include "engine/core/AssetStore.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MessageText.h"
#include "engine/core/ObjectBuilder.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"

#include <filesystem>
#include <optional>

namespace engine {

namespace {
// The file that a path names: itself when it ends in a registered extension, else the first path plus a
// registered extension whose file exists.
std::optional<std::string> FileOf(const std::string& path, std::string& error)
{
    // A dot in the name does not settle it: for "theme.v2" the extension is ".v2", and unless a
    // loader is registered for that, the search goes on with "theme.v2" plus each registered
    // extension.
    const std::string extension = std::filesystem::path(path).extension().string();
    // Whether the file exists is not checked here; that is left to the loader.
    if (!extension.empty() && FileLoaders::Find(extension))
        return path;
    std::string tried;
    for (const std::string& candidate : FileLoaders::Extensions()) {
        // With the error_code overload, a path that cannot be examined counts as absent instead of
        // throwing.
        std::error_code ignored;
        if (std::filesystem::is_regular_file(Resources::FullPath(path + candidate), ignored))
            return path + candidate;
        tried += (tried.empty() ? "" : ", ") + candidate;
    }
    error = "not found (looked for " + tried + ")";
    return std::nullopt;
}

// A path from data that would leave the data directory is refused, once, like a missing file.
bool Refused(const char* kind, const std::string& path)
{
    if (Resources::IsInsideData(path))
        return false;
    Log::Error("{} {}: not a path inside the game's data; refused", kind, Quoted(path));
    return true;
}

// Assets may reference other assets and templates; they cannot point into an object tree.
class AssetResolver final : public ReferenceResolver {
public:
    explicit AssetResolver(const std::string& source) : source(source) {}
    Object* Resolve(const DataNode& reference) override
    {
        if (reference.Has("asset"))
            return Resources::LoadAsset(reference.Get("asset").AsString());
        if (reference.Has("template")) {
            GameObject* prototype = Resources::LoadPrototype(reference.Get("template").AsString());
            if (prototype && reference.Has("component")) {
                const std::string typeName = reference.Get("component").AsString();
                // Only the prototype's own components are searched, not those of its children, and
                // the first match by full or short type name is taken.
                for (auto& c : prototype->Components())
                    if (c->Type().fullName == typeName || c->Type().name == typeName)
                        return c.get();
                return nullptr;
            }
            return prototype;
        }
        Log::Error("{}: an asset can only reference assets and templates, not {}", source, reference.Shown());
        return nullptr;
    }

private:
    // Refers to the caller's string, so the resolver must not outlive it; LoadAsset passes its
    // local `file`, which is declared earlier.
    const std::string& source;
};
} // namespace

AssetStore::~AssetStore()
{
    // Templates first: their prototypes' fields may reference other assets.
    for (auto& [path, asset] : assets)
        if (auto* t = dynamic_cast<Template*>(asset.get()); t && t->prototype) {
            t->prototype->DestroyNow();
            t->prototype = nullptr;
        }
    assets.clear();
}

Asset* AssetStore::LoadAsset(const std::string& path)
{
    if (auto it = assets.find(path); it != assets.end())
        return it->second.get();
    if (failed.count(path))
        return nullptr;
    if (Refused("asset", path)) {
        failed[path] = true;
        return nullptr;
    }
    const std::string file = Resources::FullPath(path + ".json");
    std::string error;
    auto document = DataDocument::Load(file, &error);
    // After a failed load the type lookup still runs, on an empty node; the `!document` branch
    // below comes first, so the load error is what gets reported.
    const DataNode root = document ? document->Root() : DataNode();
    const std::string typeName = root.Get("type").AsString();
    const TypeInfo* type = TypeRegistry::Find(typeName);
    std::unique_ptr<Object> made;
    if (!document)
        Log::Error("asset {}: {}", path, error);
    else if (!type || !type->create)
        Log::Error("asset {}: unknown asset type {}", path, Quoted(typeName));
    else
        made = type->create();
    // Null both when nothing was made and when the type is no Asset. Only the second case still
    // needs a message, as the first was logged above.
    auto* asset = dynamic_cast<Asset*>(made.get());
    if (!asset) {
        if (made)
            Log::Error("asset {}: {} is not an asset type", path, Quoted(typeName));
        failed[path] = true;
        return nullptr;
    }
    // Ownership passes from the unique_ptr<Object> to the map's unique_ptr<Asset> by way of the
    // raw pointer.
    made.release();
    asset->path = path;
    // The name is the part after the last slash: "tables/enemies" gives "enemies". Without a
    // slash, rfind returns npos, npos + 1 wraps to 0 and the whole path becomes the name.
    asset->SetName(path.substr(path.rfind('/') + 1));
    Asset& ref = *asset;
    assets[path].reset(asset); // stored before its fields are read, so assets may reference each other
    AssetResolver resolver(file);
    FieldReader reader(resolver, fmt::format("{}: asset {}", file, type->name));
    type->ReadFields(ref, root.Get("fields"), reader, file);
    // This asset's own fields are read by now, but when assets refer to each other in a circle,
    // one it points to may still be waiting for its fields and its OnLoad.
    ref.OnLoad();
    return &ref;
}

std::shared_ptr<FileAsset> AssetStore::LoadFile(const std::string& path)
{
    if (auto it = files.find(path); it != files.end())
        return it->second;
    if (failed.count(path))
        return nullptr;
    if (Refused("file", path)) {
        failed[path] = true;
        return nullptr;
    }
    std::string error;
    std::shared_ptr<FileAsset> made;
    const std::optional<std::string> file = FileOf(path, error);
    if (file && *file != path) {
        // For "nav/tiles" found as "nav/tiles.bytes" this recurses once, since the full name has a
        // registered extension. The same object, or the same failure, ends up recorded under both
        // names.
        made = LoadFile(*file); // shared with those who name the file itself; reported there
    } else if (file) {
        // Find cannot give null here: FileOf returns the path unchanged only after finding a
        // loader for its extension.
        const FileLoader& load = *FileLoaders::Find(std::filesystem::path(path).extension().string());
        made = load(Resources::FullPath(path), error);
        if (!made)
            Log::Error("file {}: {}", path, error);
    } else {
        Log::Error("file {}: {}", path, error);
    }
    if (!made) {
        failed[path] = true;
        return nullptr;
    }
    files[path] = made;
    return made;
}

Template* AssetStore::LoadTemplate(const std::string& path)
{
    // A path already held by an asset of another type gives null, without a message.
    if (auto it = assets.find(path); it != assets.end())
        return dynamic_cast<Template*>(it->second.get());
    if (failed.count(path))
        return nullptr;
    if (Refused("template", path)) {
        failed[path] = true;
        return nullptr;
    }
    const std::string file = Resources::FullPath(path + ".json");
    std::string error;
    auto document = DataDocument::Load(file, &error);
    const DataNode root = document ? document->Root() : DataNode();
    // A template describes one object: "{}" and "[]" describe none.
    if (document && (!root.IsObject() || root.Size() == 0))
        error = file + ": not an object (one with a name, components or children), but " + root.Shown();
    // Load sets `error` only when it fails, so an empty text means that the document was read and
    // describes an object.
    if (!error.empty()) {
        Log::Error("template {}: {}", path, error);
        failed[path] = true;
        return nullptr;
    }
    auto made = std::make_unique<Template>();
    Template& ref = *made;
    ref.path = path;
    ref.SetName(path.substr(path.rfind('/') + 1));
    // Stored before the prototype is built, so a LoadTemplate of the same path during the build
    // returns this template instead of starting over.
    assets[path] = std::move(made);
    ObjectBuilder builder(true, 0, file);
    ref.prototype = &builder.Build(root, nullptr);
    ref.prototype->SetName(ref.Name());
    ref.prototype->sourceTemplate = ref.Id();
    // Read last, so that a LoadTemplate of this path met while reading returns a template whose
    // prototype is already set.
    builder.ReadFields();
    return &ref;
}

} // namespace engine
