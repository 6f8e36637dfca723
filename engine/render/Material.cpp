#include "engine/render/Material.h"

#include "engine/render/RenderFields.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Material);

void FieldCodec<MaterialProperties>::Read(const DataNode& node, MaterialProperties& out, ReferenceResolver&)
{
    for (const std::string& key : node.Keys()) {
        const DataNode value = node.Get(key);
        if (value.IsNumber()) {
            out.floats[key] = value.AsFloat();
        } else if (value.IsArray()) {
            Color c = Color::White();
            ReadFloats(value, &c.r, 4);
            out.colors[key] = c;
        } else {
            Log::Error("material property \"{}\" must be a number or a colour, not {}", key, value.Dump());
        }
    }
}

void FieldCodec<RenderMode>::Read(const DataNode& node, RenderMode& out, ReferenceResolver&)
{
    static const std::pair<const char*, RenderMode> names[] = {{"Opaque", RenderMode::Opaque},
                                                               {"Transparent", RenderMode::Transparent}};
    ReadNamedEnum(node, out, names);
}

Material::Material() { SetColor(Color::White()); }

std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>();
    copy->SetName(Name());
    copy->properties = properties;
    copy->renderMode = renderMode;
    return copy;
}

bool Material::HasProperty(const std::string& name) const
{
    return properties.floats.count(name) || properties.colors.count(name) || properties.textures.count(name);
}

float Material::GetFloat(const std::string& name) const
{
    auto it = properties.floats.find(name);
    return it == properties.floats.end() ? 0.0f : it->second;
}

Color Material::GetColor(const std::string& name) const
{
    auto it = properties.colors.find(name);
    return it == properties.colors.end() ? Color::Clear() : it->second;
}

std::shared_ptr<Texture2D> Material::GetTexture(const std::string& name) const
{
    auto it = properties.textures.find(name);
    return it == properties.textures.end() ? nullptr : it->second;
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture2D> texture)
{
    if (texture)
        properties.textures[name] = std::move(texture);
    else
        properties.textures.erase(name);
}

void Material::Declare(Declaration<Material>& d)
{
    d.Field("renderMode", &Material::renderMode).Field("properties", &Material::properties);
}

} // namespace engine
