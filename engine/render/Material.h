#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

ENGINE_ENUM(RenderMode, Opaque = 0, Transparent = 1);

// Parameters of one kind by property id. A material has a few, so a flat list beats a tree; setting one that
// exists allocates nothing.
template <typename T>
class PropertyList {
public:
    const T* Find(int id) const
    {
        for (const auto& [key, value] : entries)
            if (key == id)
                return &value;
        return nullptr;
    }
    void Set(int id, T value)
    {
        for (auto& [key, existing] : entries)
            if (key == id) {
                existing = std::move(value);
                return;
            }
        entries.emplace_back(id, std::move(value));
    }
    void Erase(int id) { std::erase_if(entries, [id](const auto& entry) { return entry.first == id; }); }
    bool Empty() const { return entries.empty(); }
    std::size_t Count() const { return entries.size(); }
    void Reserve(std::size_t count) { entries.reserve(count); }

private:
    std::vector<std::pair<int, T>> entries;
};

// Shader parameters by property id (Shader::PropertyToID) or by name. Unset parameters read as 0, clear black
// and null; setting a null texture removes it. In data: {"_Color": [r, g, b, a], "_Progress": 0.5,
// "_MainTex": "Textures/Bricks"} (numbers are floats, arrays colours, strings the paths of PNG textures).
class MaterialProperties {
public:
    bool IsEmpty() const { return floats.Empty() && colors.Empty() && textures.Empty(); }
    void Clear() { *this = {}; }
    // Room for as many parameters of each kind as `like` holds, so that copying such a set in later allocates
    // nothing.
    void ReserveLike(const MaterialProperties& like)
    {
        floats.Reserve(like.floats.Count());
        colors.Reserve(like.colors.Count());
        textures.Reserve(like.textures.Count());
    }

    bool HasFloat(int id) const { return floats.Find(id) != nullptr; }
    bool HasColor(int id) const { return colors.Find(id) != nullptr; }
    bool HasTexture(int id) const { return textures.Find(id) != nullptr; }
    bool HasProperty(int id) const { return HasFloat(id) || HasColor(id) || HasTexture(id); }
    float GetFloat(int id) const;
    void SetFloat(int id, float value) { floats.Set(id, value); }
    Color GetColor(int id) const;
    void SetColor(int id, const Color& color) { colors.Set(id, color); }
    const std::shared_ptr<Texture>& GetTexture(int id) const;
    void SetTexture(int id, std::shared_ptr<Texture> texture);

    bool HasFloat(std::string_view name) const { return HasFloat(Shader::PropertyToID(name)); }
    bool HasColor(std::string_view name) const { return HasColor(Shader::PropertyToID(name)); }
    bool HasTexture(std::string_view name) const { return HasTexture(Shader::PropertyToID(name)); }
    bool HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }
    float GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
    void SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
    Color GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
    void SetColor(std::string_view name, const Color& color) { SetColor(Shader::PropertyToID(name), color); }
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const
    {
        return GetTexture(Shader::PropertyToID(name));
    }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
    {
        SetTexture(Shader::PropertyToID(name), std::move(texture));
    }

private:
    PropertyList<float> floats;
    PropertyList<Color> colors;
    PropertyList<std::shared_ptr<Texture>> textures;
};

template <>
struct FieldCodec<MaterialProperties> {
    static void Read(const DataNode& node, MaterialProperties& out, FieldReader& reader);
    static void Copy(MaterialProperties& dst, const MaterialProperties& src, const CloneMap&) { dst = src; }
};

// Per-renderer overrides of material parameters (MeshRenderer::SetPropertyBlock): what a block sets wins over
// the renderer's material, without copying the material, so the material stays shared.
class MaterialPropertyBlock final : public MaterialProperties {};

// How a surface looks: "_Color" is the main colour (white by default), "_MainTex" the main texture. One
// material may be shared by many renderers; a change shows on all of them. Loaded as an asset from
// {"type": "Material", "fields": {"renderMode": "Transparent", "properties": {...}}}, or made in code.
class Material final : public Asset {
public:
    Material();
    // A new material with the same parameters.
    std::shared_ptr<Material> Clone() const;

    Color GetColor() const { return GetColor(Shader::ColorId()); }
    void SetColor(const Color& color) { SetColor(Shader::ColorId(), color); }
    const std::shared_ptr<Texture>& MainTexture() const { return GetTexture(Shader::MainTexId()); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture(Shader::MainTexId(), std::move(texture)); }

    // Parameters by id (Shader::PropertyToID) or by name; unset ones read as 0, clear black and null.
    const MaterialProperties& Properties() const { return properties; }
    bool HasProperty(int id) const { return properties.HasProperty(id); }
    bool HasProperty(std::string_view name) const { return properties.HasProperty(name); }
    float GetFloat(int id) const { return properties.GetFloat(id); }
    float GetFloat(std::string_view name) const { return properties.GetFloat(name); }
    void SetFloat(int id, float value) { properties.SetFloat(id, value); }
    void SetFloat(std::string_view name, float value) { properties.SetFloat(name, value); }
    Color GetColor(int id) const { return properties.GetColor(id); }
    Color GetColor(std::string_view name) const { return properties.GetColor(name); }
    void SetColor(int id, const Color& color) { properties.SetColor(id, color); }
    void SetColor(std::string_view name, const Color& color) { properties.SetColor(name, color); }
    const std::shared_ptr<Texture>& GetTexture(int id) const { return properties.GetTexture(id); }
    const std::shared_ptr<Texture>& GetTexture(std::string_view name) const { return properties.GetTexture(name); }
    void SetTexture(int id, std::shared_ptr<Texture> texture) { properties.SetTexture(id, std::move(texture)); }
    void SetTexture(std::string_view name, std::shared_ptr<Texture> texture)
    {
        properties.SetTexture(name, std::move(texture));
    }

    // How a texture lies over the surface: its coordinates are uv × scale + offset (a frame of a sprite
    // sheet). Unset: scale (1, 1), offset (0, 0). The effect renderers draw their main texture so.
    Vector2 GetTextureOffset(std::string_view name) const;
    void SetTextureOffset(std::string_view name, const Vector2& offset);
    Vector2 GetTextureScale(std::string_view name) const;
    void SetTextureScale(std::string_view name, const Vector2& scale);
    // The main texture's (scale x, scale y, offset x, offset y).
    Vector4 MainTextureScaleOffset() const { return ScaleOffset(Shader::MainTexId()); }

    // Transparent materials are alpha-blended over the opaque scene, farthest first, without depth writes.
    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode) { renderMode = mode; }
    // An unlit material shows its colour and texture as they are, without light or fog (screens showing
    // another camera's image). In data: "lit": false.
    bool Lit() const { return lit; }
    void SetLit(bool value) { lit = value; }

    static void Declare(Declaration<Material>& d);

private:
    Vector4 ScaleOffset(int id) const;

    MaterialProperties properties;
    PropertyList<Vector4> textureTransforms;
    RenderMode renderMode = RenderMode::Opaque;
    bool lit = true;
};

} // namespace engine
