#include "engine/render/Material.h"

#include "engine/core/Resources.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Texture2D.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Material);

void FieldCodec<MaterialProperties>::Read(const DataNode& node, MaterialProperties& out, ReferenceResolver&)
{
    for (const std::string& key : node.Keys()) {
        const DataNode value = node.Get(key);
        if (value.IsNumber()) {
            out.SetFloat(key, value.AsFloat());
        } else if (value.IsArray()) {
            Color c = Color::White();
            ReadFloats(value, &c.r, 4);
            out.SetColor(key, c);
        } else if (value.IsString()) {
            // A missing or bad file is reported by the asset store.
            const std::shared_ptr<FileAsset> file = Resources::LoadFile(value.AsString());
            auto texture = std::dynamic_pointer_cast<Texture2D>(file);
            if (file && !texture)
                Log::Error("material property \"{}\": {} is not a texture", key, value.Dump());
            out.SetTexture(key, std::move(texture));
        } else {
            Log::Error("material property \"{}\" must be a number, a colour or a texture's path, not {}", key,
                       value.Dump());
        }
    }
}

void FieldCodec<RenderMode>::Read(const DataNode& node, RenderMode& out, ReferenceResolver&)
{
    static const std::pair<const char*, RenderMode> names[] = {{"Opaque", RenderMode::Opaque},
                                                               {"Transparent", RenderMode::Transparent}};
    ReadNamedEnum(node, out, names);
}

float MaterialProperties::GetFloat(int id) const
{
    const float* value = floats.Find(id);
    return value ? *value : 0.0f;
}

Color MaterialProperties::GetColor(int id) const
{
    const Color* value = colors.Find(id);
    return value ? *value : Color::Clear();
}

const std::shared_ptr<Texture>& MaterialProperties::GetTexture(int id) const
{
    static const std::shared_ptr<Texture> none;
    const std::shared_ptr<Texture>* value = textures.Find(id);
    return value ? *value : none;
}

void MaterialProperties::SetTexture(int id, std::shared_ptr<Texture> texture)
{
    if (texture)
        textures.Set(id, std::move(texture));
    else
        textures.Erase(id);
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

void Material::Declare(Declaration<Material>& d)
{
    d.Field("renderMode", &Material::renderMode)
        .Field("properties", &Material::properties)
        .Field("lit", &Material::lit);
}

} // namespace engine
