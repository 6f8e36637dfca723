#include "engine/render/Material.h"

#include "engine/core/Resources.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Texture2D.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Material);

void FieldCodec<MaterialProperties>::Read(const DataNode& node, MaterialProperties& out, FieldReader& reader)
{
    if (!node.IsObject()) {
        reader.WrongKind(node, "an object");
        return;
    }
    for (const std::string& key : node.Keys()) {
        const DataNode value = node.Get(key);
        FieldReader::Part part(reader, key);
        if (value.IsNumber()) {
            float number = 0.0f;
            FieldCodec<float>::Read(value, number, reader);
            out.SetFloat(key, number);
        } else if (value.IsArray()) {
            Color c = Color::White();
            ReadFloats(value, &c.r, 4, reader);
            out.SetColor(key, c);
        } else if (value.IsString()) {
            // A missing or bad file is reported by the asset store.
            const std::shared_ptr<FileAsset> file = Resources::LoadFile(value.AsString());
            auto texture = std::dynamic_pointer_cast<Texture2D>(file);
            if (file && !texture)
                reader.WrongKind(value, "a texture's path");
            out.SetTexture(key, std::move(texture));
        } else {
            reader.WrongKind(value, "a number, a colour or a texture's path");
        }
    }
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
