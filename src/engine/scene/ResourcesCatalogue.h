/// The catalogue's inside: the index of content entries, the loaded assets and their holds, and the
/// loading pass that turns entries into assets. Only the catalogue's own code includes it.
#pragma once
#include "engine/core/fields/ContentReader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"

#include <deque>
#include <map>
#include <mutex>
#include <set>
#include <unordered_map>

namespace Engine::ResourcesDetail {

struct IndexEntry {
    std::string Path;   ///< "ui/Buttons/Primary".
    std::string Folder; ///< "ui/Buttons": where relative references start.
    std::string Name;   ///< "Primary".
    ContentLocation Location;
    std::shared_ptr<const ContentNode> Document; ///< The whole YAML file, kept alive for `Node`.
    const ContentNode* Node = nullptr;           ///< The entry's value; null for a file asset.
    std::filesystem::path File;                  ///< For a file asset.
    std::string Extension;
};

struct ImporterEntry {
    std::type_index Type;
    Resources::Importer Make;
};

struct Catalogue {
    std::recursive_mutex Mutex;
    std::optional<std::vector<std::filesystem::path>> Roots;
    bool Indexed = false;
    std::map<std::string, IndexEntry> Index;
    std::unordered_map<std::string, std::vector<std::string>> ByName; ///< Entry name to paths.
    std::unordered_map<std::string, std::unique_ptr<Asset>> Loaded;
    std::unordered_map<std::string, int> Holds;
    std::set<std::string> Permanent; ///< Loaded directly or as something's dependency.
    std::map<std::string, ImporterEntry> Importers;

    static Catalogue& Instance();
    void EnsureIndexed();
    const IndexEntry* Find(const std::string& path) const;
    /// The catalogue path that `key` stands for: the path itself, or for a bare name (no folder) the one
    /// entry of that name and kind anywhere; `key` unchanged when there is none. Logs an ambiguous name.
    std::string Address(const std::string& key, const AssetKind& kind);
    /// The registered type an entry makes, without loading it; null when it cannot tell.
    const TypeRegistry::Entry* EntryType(const IndexEntry& entry, int depth = 0);
    /// Whether loading the entry gives an asset of the asked kind, judged without loading it.
    bool EntryMakes(const IndexEntry& entry, const AssetKind& kind);
    void Clear();
};

/// The registry entries of the catalogue's own asset types.
void RegisterBuiltinTypes();

/// One loading pass: assets are made first and filled after, so references may form cycles; the
/// pass ends by checking required fields and enabling everything it made, or, on an error, by
/// taking it all back out.
class Loader final : public ContentReferences {
public:
    explicit Loader(Catalogue& catalogue) : mCatalogue(catalogue) {}
    ~Loader() override;

    /// The asset at an exact catalogue path (made now when new), or null when there is none.
    Asset* Acquire(const std::string& path);
    /// Fills, checks and enables everything made; throws ContentError and unloads it on failure.
    void Complete();

    void Resolve(void* handle, const ReferenceType& type, const ContentNode& node,
                 const std::string& fieldPath) override;

private:
    struct Made {
        Asset* Object;
        const IndexEntry* Entry;
        enum class States { Created, Filling, Filled } State = States::Created;
    };
    struct LocalReference {
        std::vector<uint32_t> From; ///< The node whose component holds the reference.
        size_t ComponentIndex;
        std::string FieldPath;
        const ContentNode* Text;
        const ReferenceType* Type;
    };
    /// What the fill in progress is building.
    struct Context {
        const IndexEntry* Entry = nullptr;
        Template* Building = nullptr;
        std::vector<uint32_t> NodePath;
        size_t ComponentIndex = 0;
        bool InComponent = false;
        std::vector<LocalReference> Pending;
    };

    Asset* Create(const IndexEntry& entry);
    void Fill(Made& made);
    void FillAsset(Made& made);
    void FillTemplate(Made& made);
    void BuildNode(const ContentNode& node, Template::Node& out, bool fromBase, bool isRoot);
    void ReadComponents(const ContentNode& list, Template::Node& out, bool fromBase);
    void ReadChildren(const ContentNode& list, Template::Node& out, bool fromBase);
    void ResolveLocal(const LocalReference& reference);
    /// Takes an inherited component or child out of the node being built (`mContext.NodePath`),
    /// keeping every stored path right; a reference to what goes is an error at `where`.
    void RemoveComponent(Template::Node& node, size_t index, const ContentLocation& where);
    void RemoveChild(Template::Node& parent, size_t index, const ContentLocation& where);
    /// The template named by a node's `Template:` key, filled.
    const Template& BaseTemplate(const ContentNode& name);
    /// The catalogue path that a reference names from the current entry's folder.
    std::string ResolvePath(const ContentNode& name) const;
    void Fill(Asset* asset);

    Catalogue& mCatalogue;
    std::deque<Made> mMade; ///< A deque: entries stay put while fills add more.
    Context mContext;
    bool mCompleted = false;
};

} // namespace Engine::ResourcesDetail
