#pragma once

#include "engine/core/Asset.h"
#include "engine/core/TypeOf.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

#include <map>
#include <memory>
#include <string>

namespace engine {

enum class RenderMode { Opaque = 0, Transparent = 1 };

// Named shader parameters. In data: {"_Color": [r, g, b, a], "_Progress": 0.5} (numbers are floats,
// arrays are colours; textures are set from code).
struct MaterialProperties {
    std::map<std::string, float> floats;
    std::map<std::string, Color> colors;
    std::map<std::string, std::shared_ptr<Texture>> textures;
};

template <>
struct FieldCodec<MaterialProperties> {
    static void Read(const DataNode& node, MaterialProperties& out, ReferenceResolver&);
    static void Copy(MaterialProperties& dst, const MaterialProperties& src, const CloneMap&) { dst = src; }
};
template <>
struct FieldCodec<RenderMode> {
    static void Read(const DataNode& node, RenderMode& out, ReferenceResolver&);
    static void Copy(RenderMode& dst, const RenderMode& src, const CloneMap&) { dst = src; }
};

// Per-renderer overrides of material parameters (MeshRenderer::SetPropertyBlock): what a block sets wins over
// the renderer's material, without copying the material, so the material stays shared.
class MaterialPropertyBlock {
public:
    bool IsEmpty() const;
    void Clear() { properties = {}; }
    bool HasFloat(const std::string& name) const { return properties.floats.count(name) != 0; }
    bool HasColor(const std::string& name) const { return properties.colors.count(name) != 0; }
    bool HasTexture(const std::string& name) const { return properties.textures.count(name) != 0; }
    // Unset parameters read as 0, clear black and null.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { properties.floats[name] = value; }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& color) { properties.colors[name] = color; }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);

private:
    MaterialProperties properties;
};

// How a surface looks: "_Color" is the main colour (white by default), "_MainTex" the main texture. One
// material may be shared by many renderers; a change shows on all of them. Loaded as an asset from
// {"type": "Material", "fields": {"renderMode": "Transparent", "properties": {...}}}, or made in code.
class Material final : public Asset {
public:
    Material();
    // A new material with the same parameters.
    std::shared_ptr<Material> Clone() const;

    Color GetColor() const { return GetColor("_Color"); }
    void SetColor(const Color& color) { SetColor("_Color", color); }
    std::shared_ptr<Texture> MainTexture() const { return GetTexture("_MainTex"); }
    void SetMainTexture(std::shared_ptr<Texture> texture) { SetTexture("_MainTex", std::move(texture)); }

    bool HasProperty(const std::string& name) const;
    // Unset parameters read as 0, clear black and null.
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { properties.floats[name] = value; }
    Color GetColor(const std::string& name) const;
    void SetColor(const std::string& name, const Color& color) { properties.colors[name] = color; }
    std::shared_ptr<Texture> GetTexture(const std::string& name) const;
    void SetTexture(const std::string& name, std::shared_ptr<Texture> texture);

    // Transparent materials are alpha-blended over the opaque scene, farthest first, without depth writes.
    RenderMode GetRenderMode() const { return renderMode; }
    void SetRenderMode(RenderMode mode) { renderMode = mode; }
    // An unlit material shows its colour and texture as they are, without light or fog (screens showing
    // another camera's image). In data: "lit": false.
    bool Lit() const { return lit; }
    void SetLit(bool value) { lit = value; }

    static void Declare(Declaration<Material>& d);

private:
    MaterialProperties properties;
    RenderMode renderMode = RenderMode::Opaque;
    bool lit = true;
};

} // namespace engine
