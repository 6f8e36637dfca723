/*
 * Stores shader parameters by id and reads them from data, where the kind of each value picks the
 * list it goes into. A material adds a render mode, a lit flag and per-texture scale and offset to
 * such a set. Lookups that find nothing fall back to neutral values, so callers need no check of
 * their own.
 */
#include "engine/render/Material.h"

#include "engine/core/Resources.h"
#include "engine/render/RenderFields.h"
#include "engine/render/Texture2D.h"

namespace engine {

ENGINE_REGISTER_TYPE(engine::Material);

// Parameters the data does not name keep their values, so a material without "_Color" in its data
// stays white from its constructor.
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
            // ReadFloats fills the four channels through a pointer to r, so r, g, b and a must lie
            // next to each other. A channel it leaves unwritten stays 1.
            Color c = Color::White();
            ReadFloats(value, &c.r, 4, reader);
            out.SetColor(key, c);
        } else if (value.IsString()) {
            // A missing or bad file is reported by the asset store.
            const std::shared_ptr<FileAsset> file = Resources::LoadFile(value.AsString());
            auto texture = std::dynamic_pointer_cast<Texture2D>(file);
            if (file && !texture)
                reader.WrongKind(value, "a texture's path");
            // A file that is missing or not a texture arrives here as null, which removes the
            // parameter.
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
    // Returning a reference needs an object that outlives the call, hence the static null. A
    // reference to a stored texture holds only until the textures next change, as the list may
    // move its entries.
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

// Fields are copied one by one, so a new member must be added here too. Textures are shared with
// the source, not duplicated.
std::shared_ptr<Material> Material::Clone() const
{
    auto copy = std::make_shared<Material>();
    copy->SetName(Name());
    copy->properties = properties;
    copy->textureTransforms = textureTransforms;
    copy->renderMode = renderMode;
    copy->lit = lit;
    return copy;
}

Vector4 Material::ScaleOffset(int id) const
{
    const Vector4* transform = textureTransforms.Find(id);
    return transform ? *transform : Vector4(1.0f, 1.0f, 0.0f, 0.0f);
}

Vector2 Material::GetTextureOffset(std::string_view name) const
{
    const Vector4 t = ScaleOffset(Shader::PropertyToID(name));
    return {t.z, t.w};
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset)
{
    const int id = Shader::PropertyToID(name);
    // Scale and offset share one vector, so the current one is read first to keep the other half:
    // offset (0.5, 0) on an unset texture stores (1, 1, 0.5, 0).
    const Vector4 t = ScaleOffset(id);
    textureTransforms.Set(id, Vector4(t.x, t.y, offset.x, offset.y));
}

Vector2 Material::GetTextureScale(std::string_view name) const
{
    const Vector4 t = ScaleOffset(Shader::PropertyToID(name));
    return {t.x, t.y};
}

void Material::SetTextureScale(std::string_view name, const Vector2& scale)
{
    const int id = Shader::PropertyToID(name);
    const Vector4 t = ScaleOffset(id);
    textureTransforms.Set(id, Vector4(scale.x, scale.y, t.z, t.w));
}

// Texture scales and offsets are not declared, so they are set from code.
void Material::Declare(Declaration<Material>& d)
{
    d.Field("renderMode", &Material::renderMode)
        .Field("properties", &Material::properties)
        .Field("lit", &Material::lit);
}

} // namespace engine
