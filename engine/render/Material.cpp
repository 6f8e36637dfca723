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

namespace {
template <typename Map>
typename Map::mapped_type Find(const Map& map, const std::string& name, typename Map::mapped_type fallback)
{
    auto it = map.find(name);
    return it == map.end() ? fallback : it->second;
}

void Store(std::map<std::string, std::shared_ptr<Texture>>& textures, const std::string& name,
           std::shared_ptr<Texture> texture)
{
    if (texture)
        textures[name] = std::move(texture);
    else
        textures.erase(name);
}
} // namespace

bool MaterialPropertyBlock::IsEmpty() const
{
    return properties.floats.empty() && properties.colors.empty() && properties.textures.empty();
}

float MaterialPropertyBlock::GetFloat(const std::string& name) const { return Find(properties.floats, name, 0.0f); }

Color MaterialPropertyBlock::GetColor(const std::string& name) const
{
    return Find(properties.colors, name, Color::Clear());
}

std::shared_ptr<Texture> MaterialPropertyBlock::GetTexture(const std::string& name) const
{
    return Find(properties.textures, name, nullptr);
}

void MaterialPropertyBlock::SetTexture(const std::string& name, std::shared_ptr<Texture> texture)
{
    Store(properties.textures, name, std::move(texture));
}

Material::Material() { SetColor(Color::White()); }

std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>();
    copy->SetName(Name());
    copy->properties = properties;
    copy->renderMode = renderMode;
    copy->lit = lit;
    return copy;
}

bool Material::HasProperty(const std::string& name) const
{
    return properties.floats.count(name) || properties.colors.count(name) || properties.textures.count(name);
}

float Material::GetFloat(const std::string& name) const { return Find(properties.floats, name, 0.0f); }

Color Material::GetColor(const std::string& name) const { return Find(properties.colors, name, Color::Clear()); }

std::shared_ptr<Texture> Material::GetTexture(const std::string& name) const
{
    return Find(properties.textures, name, nullptr);
}

void Material::SetTexture(const std::string& name, std::shared_ptr<Texture> texture)
{
    Store(properties.textures, name, std::move(texture));
}

void Material::Declare(Declaration<Material>& d)
{
    d.Field("renderMode", &Material::renderMode)
        .Field("properties", &Material::properties)
        .Field("lit", &Material::lit);
}

} // namespace engine
