/*
 * Builds, merges and checks meshes whose vertex attributes lie in arrays parallel to Positions.
 * Single vertices and triangles enter through AddVertex and AddTriangle, while Append,
 * AppendMerged and Combine all end in AppendInto, which transforms the vertices and shifts the
 * indices. An attribute in use is padded with defaults to keep step with Positions. Bounds is
 * derived: appending refreshes it, but AddVertex leaves it as it was until RecalculateBounds runs.
 */
#include "engine/core/MeshData.h"

#include "engine/core/Log.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

namespace {
constexpr Vector3 kDefaultNormal{0, 1, 0};
constexpr Color kDefaultColor{1, 1, 1, 1};

template <typename T>
void Fill(std::vector<T>& values, size_t count, T value) {
    if (values.size() < count) values.resize(count, value);
}

// Stores the attribute of the vertex at index, with fallbacks for earlier vertices that had none.
// With an empty array, index 2 and a value, the result is fallback, fallback, value.
template <typename T>
void AddAttribute(std::vector<T>& values, size_t index, const std::optional<T>& value, T fallback) {
    if (values.empty() && !value) return;
    Fill(values, index, fallback);
    values.resize(index);
    values.push_back(value.value_or(fallback));
}

// Normals transform by the inverse transpose of the upper 3x3, so that non-uniform scale keeps
// them perpendicular to their surface. The cofactor matrix is that up to the determinant, and
// unlike the inverse it survives a transform that flattens an axis to zero.
struct NormalTransform {
    // The columns of the cofactor matrix. A scale of (2, 1, 1) gives (1, 0, 0), (0, 2, 0) and (0,
    // 0, 2), so the normal direction (1, 1, 0) turns to (1, 2, 0).
    Vector3 X, Y, Z;
    float Sign = 1;

    explicit NormalTransform(const Matrix4x4& m) {
        Vector3 c0 = m.GetColumn3(0), c1 = m.GetColumn3(1), c2 = m.GetColumn3(2);
        X = Vector3::Cross(c1, c2);
        Y = Vector3::Cross(c2, c0);
        Z = Vector3::Cross(c0, c1);
        // This dot product is the determinant. It is negative when the transform mirrors; a
        // flattened axis gives zero and counts as not mirrored.
        Sign = Vector3::Dot(c0, X) < 0 ? -1.0f : 1.0f;
    }
    bool Mirrors() const { return Sign < 0; }
    Vector3 operator()(Vector3 n) const {
        // The cofactors carry the determinant as a factor, so without Sign a mirroring transform
        // would reverse the normals.
        Vector3 v = (X * n.x + Y * n.y + Z * n.z) * Sign;
        float largest = std::fmax(std::fabs(v.x), std::fmax(std::fabs(v.y), std::fabs(v.z)));
        return largest > 0 ? (v / largest).Normalized() : Vector3{};
    }
};
} // namespace

int MeshData::TriangleCount() const {
    int count = 0;
    for (const SubMesh& s : SubMeshes)
        count += s.TriangleCount();
    return count;
}

uint32_t MeshData::AddVertex(Vector3 position, std::optional<Vector3> normal, std::optional<Vector2> uv0,
                             std::optional<Color> color, std::optional<Vector2> uv1) {
    size_t index = Positions.size();
    Positions.push_back(position);
    AddAttribute(Normals, index, normal, kDefaultNormal);
    AddAttribute(Uv0, index, uv0, Vector2{});
    AddAttribute(Colors, index, color, kDefaultColor);
    AddAttribute(Uv1, index, uv1, Vector2{});
    return static_cast<uint32_t>(index);
}

// Both checks come before any change, so these throws leave the mesh as it was. Vertices must be
// added before the triangles that name them.
void MeshData::AddTriangle(int subMesh, uint32_t a, uint32_t b, uint32_t c) {
    if (subMesh < 0) throw std::out_of_range(fmt::format("sub-mesh {} is negative", subMesh));
    size_t count = Positions.size();
    if (a >= count || b >= count || c >= count)
        throw std::out_of_range(
            fmt::format("triangle ({}, {}, {}) refers past the {} vertices", a, b, c, count));
    if (SubMeshes.size() <= static_cast<size_t>(subMesh)) SubMeshes.resize(subMesh + 1);
    std::vector<uint32_t>& indices = SubMeshes[subMesh].Indices;
    indices.insert(indices.end(), {a, b, c});
}

void MeshData::FillMissing(bool normals, bool colors, bool uv0, bool uv1) {
    size_t n = Positions.size();
    if (normals) Fill(Normals, n, kDefaultNormal);
    if (colors) Fill(Colors, n, kDefaultColor);
    if (uv0) Fill(Uv0, n, Vector2{});
    if (uv1) Fill(Uv1, n, Vector2{});
}

void MeshData::RecalculateNormals() {
    size_t n = Positions.size();
    std::vector<Vector3> sums(n);
    size_t skipped = 0;
    for (const SubMesh& s : SubMeshes) {
        // Adding 2 to i, rather than taking 2 from the size, avoids unsigned wrap-around on an
        // empty list; one or two leftover indices are ignored.
        for (size_t i = 0; i + 2 < s.Indices.size(); i += 3) {
            uint32_t a = s.Indices[i], b = s.Indices[i + 1], c = s.Indices[i + 2];
            if (a >= n || b >= n || c >= n) {
                ++skipped;
                continue;
            }
            // The cross product's length is twice the area, which gives the weighting for free.
            Vector3 face = Vector3::Cross(Positions[b] - Positions[a], Positions[c] - Positions[a]);
            sums[a] += face;
            sums[b] += face;
            sums[c] += face;
        }
    }
    if (skipped > 0)
        Log::Warning(
            fmt::format("mesh normals: skipped {} triangles that refer past the {} vertices", skipped, n));
    Normals.resize(n);
    for (size_t i = 0; i < n; ++i) {
        // Sums of tiny triangles can fall under the normalising threshold; scale first.
        Vector3 s = sums[i];
        float largest = std::fmax(std::fabs(s.x), std::fmax(std::fabs(s.y), std::fabs(s.z)));
        Vector3 unit = largest > 0 ? (s / largest).Normalized() : Vector3{};
        // A zero sum also arises when the faces around a vertex cancel out, as with two equal
        // triangles facing opposite ways.
        Normals[i] = unit == Vector3::Zero() ? kDefaultNormal : unit;
    }
}

void MeshData::RecalculateBounds() {
    if (Positions.empty()) {
        Bounds = {};
        return;
    }
    // Starting from a real vertex, not from zero, keeps the origin out of the box: x values 5 to 7
    // give 5 to 7, not 0 to 7.
    Vector3 lo = Positions[0], hi = Positions[0];
    for (const Vector3& p : Positions) {
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    // The member named Bounds hides the type here, hence the Engine:: prefix.
    Bounds = Engine::Bounds::FromMinMax(lo, hi);
}

void MeshData::Append(const MeshData& other, const Matrix4x4& transform, int firstSubMesh) {
    AppendInto(other, transform, firstSubMesh, false);
}

void MeshData::AppendMerged(const MeshData& other, const Matrix4x4& transform, int subMesh) {
    AppendInto(other, transform, subMesh, true);
}

void MeshData::AppendInto(const MeshData& other, const Matrix4x4& transform, int firstSubMesh, bool merged) {
    if (firstSubMesh < 0) throw std::out_of_range(fmt::format("sub-mesh {} is negative", firstSubMesh));
    // Appending a mesh to itself would read arrays while they grow, so it works from a copy. The
    // copy has another address, so this recurses once.
    if (&other == this) {
        AppendInto(MeshData(other), transform, firstSubMesh, merged);
        return;
    }
    size_t base = Positions.size();
    size_t added = other.Positions.size();
    if (base + added > std::numeric_limits<uint32_t>::max())
        throw std::length_error("mesh would exceed 2^32 vertices");

    // An attribute survives when either side has it; the side without it gets defaults.
    bool normals = !Normals.empty() || !other.Normals.empty();
    bool colors = !Colors.empty() || !other.Colors.empty();
    bool uv0 = !Uv0.empty() || !other.Uv0.empty();
    bool uv1 = !Uv1.empty() || !other.Uv1.empty();
    // FillMissing pads to the current size of Positions, so it has to run before the new positions
    // go in. Later, defaults would take the slots meant for the other mesh's values.
    FillMissing(normals, colors, uv0, uv1);

    Positions.reserve(base + added);
    for (const Vector3& p : other.Positions)
        Positions.push_back(transform.MultiplyPoint3x4(p));
    NormalTransform normalTransform(transform);
    if (normals) {
        for (size_t i = 0; i < added; ++i)
            Normals.push_back(i < other.Normals.size() ? normalTransform(other.Normals[i]) : kDefaultNormal);
        Fill(Normals, base + added, kDefaultNormal);
    }
    // Takes at most one entry per incoming vertex and pads a short source. It relies on
    // FillMissing having brought the target to base entries.
    auto copy = [&](auto& into, const auto& from, auto fallback) {
        into.insert(into.end(), from.begin(), from.begin() + std::min(from.size(), added));
        Fill(into, base + added, fallback);
    };
    if (colors) copy(Colors, other.Colors, kDefaultColor);
    if (uv0) copy(Uv0, other.Uv0, Vector2{});
    if (uv1) copy(Uv1, other.Uv1, Vector2{});

    bool mirrored = normalTransform.Mirrors();
    size_t skipped = 0;
    for (size_t k = 0; k < other.SubMeshes.size(); ++k) {
        // With firstSubMesh 2, the other mesh's sub-mesh 1 goes to 2 when merged and to 3
        // otherwise.
        size_t target = merged ? firstSubMesh : firstSubMesh + k;
        if (SubMeshes.size() <= target) SubMeshes.resize(target + 1);
        // Taken after the resize, which may move the sub-meshes and leave an earlier reference
        // dangling.
        std::vector<uint32_t>& into = SubMeshes[target].Indices;
        const std::vector<uint32_t>& from = other.SubMeshes[k].Indices;
        // Leaves out an incomplete last triangle: 8 indices give 6.
        size_t whole = from.size() - from.size() % 3;
        into.reserve(into.size() + whole);
        for (size_t i = 0; i < whole; i += 3) {
            uint32_t a = from[i], b = from[i + 1], c = from[i + 2];
            if (a >= added || b >= added || c >= added) {
                ++skipped;
                continue;
            }
            // Swapping two corners reverses the winding: with base 10, (0, 1, 2) becomes (10, 12,
            // 11).
            if (mirrored) std::swap(b, c);
            into.insert(into.end(), {static_cast<uint32_t>(base + a), static_cast<uint32_t>(base + b),
                                     static_cast<uint32_t>(base + c)});
        }
    }
    if (skipped > 0)
        Log::Warning(
            fmt::format("mesh append: skipped {} triangles that refer past the {} vertices", skipped, added));
    RecalculateBounds();
}

MeshData MeshData::Combine(std::span<const Instance> instances, bool mergeSubMeshes) {
    MeshData result;
    for (const Instance& instance : instances) {
        if (!instance.Mesh) continue;
        if (mergeSubMeshes) {
            result.AppendMerged(*instance.Mesh, instance.Transform, 0);
        } else {
            // The current sub-mesh count is the next free slot: two meshes of two sub-meshes each
            // fill 0 to 1, then 2 to 3.
            result.Append(*instance.Mesh, instance.Transform, static_cast<int>(result.SubMeshes.size()));
        }
    }
    result.RecalculateBounds();
    return result;
}

// Attribute lengths are checked first, then each sub-mesh in turn, its index count before its
// index values.
std::string MeshData::Validate() const {
    size_t n = Positions.size();
    auto check = [&](size_t size, const char* name) -> std::string {
        return size == 0 || size == n ? std::string{}
                                      : fmt::format("{} has {} entries for {} vertices", name, size, n);
    };
    for (std::string error : {check(Normals.size(), "Normals"), check(Colors.size(), "Colors"),
                              check(Uv0.size(), "Uv0"), check(Uv1.size(), "Uv1")})
        if (!error.empty()) return error;
    for (size_t k = 0; k < SubMeshes.size(); ++k) {
        const std::vector<uint32_t>& indices = SubMeshes[k].Indices;
        if (indices.size() % 3 != 0)
            return fmt::format("sub-mesh {} has {} indices, not a multiple of 3", k, indices.size());
        for (size_t i = 0; i < indices.size(); ++i)
            if (indices[i] >= n)
                return fmt::format("sub-mesh {} index {} is {}, past the {} vertices", k, i, indices[i], n);
    }
    return {};
}

} // namespace Engine
