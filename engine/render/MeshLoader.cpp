// Wavefront OBJ files (".obj") load as Mesh through the asset store. Only what static level geometry needs
// is read: positions, texture coordinates, normals and polygon faces (fanned into triangles). Positions are
// taken as they are in the engine's space, and faces are listed clockwise seen from their front, as the
// engine winds triangles; object, group, smoothing and material lines are ignored.
#include "engine/core/FileAsset.h"
#include "engine/core/MessageText.h"
#include "engine/render/Mesh.h"

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace engine {

namespace {

class ObjReader {
public:
    // False, with `error` saying where and why, on a line that cannot be read.
    bool Read(std::istream& in, std::string& error)
    {
        std::string line;
        for (int number = 1; std::getline(in, line); ++number)
            if (!ReadLine(line)) {
                error = "line " + std::to_string(number) + ": " + problem;
                return false;
            }
        // Lines of kinds the reader skips are no mesh: an empty file or one of other bytes reads as none.
        if (triangles.empty()) {
            error = "holds no faces, so it is no mesh";
            return false;
        }
        return true;
    }

    std::shared_ptr<Mesh> Build(std::string name)
    {
        auto mesh = std::make_shared<Mesh>(std::move(name));
        const bool hasUv = !uvs.empty();
        const bool hasNormals = !normals.empty();
        mesh->SetVertices(std::move(outVertices));
        if (hasUv)
            mesh->SetUv(std::move(outUv));
        if (hasNormals)
            mesh->SetNormals(std::move(outNormals));
        mesh->SetTriangles(std::move(triangles));
        if (!hasNormals)
            mesh->RecalculateNormals();
        return mesh;
    }

private:
    using Corner = std::tuple<int, int, int>; // position, uv, normal; -1 when absent

    bool ReadLine(const std::string& line)
    {
        std::istringstream words(line);
        std::string kind;
        if (!(words >> kind) || kind[0] == '#')
            return true;
        if (kind == "v")
            return ReadVector(words, positions);
        if (kind == "vn")
            return ReadVector(words, normals);
        if (kind == "vt") {
            Vector2 uv;
            if (!(words >> uv.x >> uv.y))
                return Fail("expected two texture coordinates");
            uvs.push_back(uv);
            return true;
        }
        if (kind == "f")
            return ReadFace(words);
        return true;
    }

    bool ReadVector(std::istringstream& words, std::vector<Vector3>& into)
    {
        Vector3 v;
        if (!(words >> v.x >> v.y >> v.z))
            return Fail("expected three numbers");
        into.push_back(v);
        return true;
    }

    bool ReadFace(std::istringstream& words)
    {
        std::vector<int> corners;
        std::string word;
        while (words >> word) {
            Corner corner;
            if (!ReadCorner(word, corner))
                return false;
            corners.push_back(VertexOf(corner));
        }
        if (corners.size() < 3)
            return Fail("a face needs at least three corners");
        for (std::size_t i = 2; i < corners.size(); ++i)
            triangles.insert(triangles.end(), {corners[0], corners[i - 1], corners[i]});
        return true;
    }

    // "p", "p/t", "p//n" or "p/t/n", 1-based, or negative counting back from the last one read.
    bool ReadCorner(const std::string& word, Corner& corner)
    {
        int parts[3] = {0, 0, 0};
        std::size_t start = 0;
        for (int part = 0; part < 3 && start <= word.size(); ++part) {
            const std::size_t slash = word.find('/', start);
            const std::string text = word.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
            if (!text.empty()) {
                std::size_t used = 0;
                try {
                    parts[part] = std::stoi(text, &used);
                } catch (const std::exception&) {
                    used = 0;
                }
                if (used != text.size() || parts[part] == 0)
                    return Fail("bad face corner " + Quoted(word));
            }
            if (slash == std::string::npos)
                break;
            start = slash + 1;
        }
        const int p = Resolve(parts[0], positions.size());
        const int t = parts[1] ? Resolve(parts[1], uvs.size()) : -1;
        const int n = parts[2] ? Resolve(parts[2], normals.size()) : -1;
        if (p < 0 || (parts[1] && t < 0) || (parts[2] && n < 0))
            return Fail("face corner " + Quoted(word) + " refers to nothing read so far");
        corner = {p, t, n};
        return true;
    }

    static int Resolve(int index, std::size_t count)
    {
        const long resolved = index > 0 ? index - 1L : static_cast<long>(count) + index;
        return resolved >= 0 && resolved < static_cast<long>(count) ? static_cast<int>(resolved) : -1;
    }

    // Corners that share position, uv and normal share one vertex.
    int VertexOf(const Corner& corner)
    {
        const auto [found, added] = vertexOfCorner.try_emplace(corner, static_cast<int>(outVertices.size()));
        if (added) {
            const auto [p, t, n] = corner;
            outVertices.push_back(positions[static_cast<std::size_t>(p)]);
            outUv.push_back(t >= 0 ? uvs[static_cast<std::size_t>(t)] : Vector2{});
            outNormals.push_back(n >= 0 ? normals[static_cast<std::size_t>(n)] : Vector3{});
        }
        return found->second;
    }

    bool Fail(std::string why)
    {
        problem = std::move(why);
        return false;
    }

    std::vector<Vector3> positions;
    std::vector<Vector2> uvs;
    std::vector<Vector3> normals;
    std::map<Corner, int> vertexOfCorner;
    std::vector<Vector3> outVertices;
    std::vector<Vector2> outUv;
    std::vector<Vector3> outNormals;
    std::vector<int> triangles;
    std::string problem;
};

std::string FileStem(const std::string& file)
{
    const std::size_t slash = file.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
    return name.substr(0, name.rfind('.'));
}

std::shared_ptr<FileAsset> LoadObj(const std::string& file, std::string& error)
{
    std::ifstream in(file);
    if (!in) {
        error = "cannot be opened";
        return nullptr;
    }
    ObjReader reader;
    if (!reader.Read(in, error))
        return nullptr;
    return reader.Build(FileStem(file));
}

const bool registered = FileLoaders::Register(".obj", &LoadObj);

} // namespace

} // namespace engine
