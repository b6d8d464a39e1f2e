/*
 * Indexes the content folders into a catalogue and loads assets from it on demand, either at once
 * or step by step through the main-thread queue. Work on the catalogue is done under its mutex,
 * after EnsureIndexed has built the index where it is needed. A path is looked up in Loaded first
 * and otherwise goes to a Loader. Two records decide how long an asset stays: Permanent, for paths
 * loaded directly, and Holds, which counts the requests using a path. Release unloads an asset
 * only when its count reaches zero and it is not permanent.
 */
#include "engine/scene/Resources.h"

#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/scene/AssetFiles.h"
#include "engine/scene/ResourcesCatalogue.h"
#include "engine/scene/TemplateBinary.h"

#include <algorithm>
#include <cstdlib>
#include <unistd.h>

namespace Engine {

using namespace ResourcesDetail;
namespace fs = std::filesystem;

namespace {

// Brings a path to the form used for index keys: forward slashes, none at either end. For example,
// \Ui\Icons/ becomes Ui/Icons, and a path made of slashes alone becomes empty.
std::string Normalise(std::string_view path) {
    std::string out(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    while (!out.empty() && out.front() == '/')
        out.erase(0, 1);
    while (!out.empty() && out.back() == '/')
        out.pop_back();
    return out;
}

void AddDefaultImporters(Catalogue& catalogue) {
    // Any importer already present means the defaults were added before. This is why AddImporter
    // calls this function before it inserts its own entry; otherwise one custom importer would
    // keep all the defaults out.
    if (!catalogue.Importers.empty()) return;
    auto text = [](std::span<const uint8_t> bytes, const std::string&) -> std::unique_ptr<Asset> {
        auto asset = std::make_unique<TextAsset>();
        std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        if (view.starts_with("\xEF\xBB\xBF")) view.remove_prefix(3);
        asset->Text = std::string(view);
        return asset;
    };
    auto raw = [](std::span<const uint8_t> bytes, const std::string&) -> std::unique_ptr<Asset> {
        auto asset = std::make_unique<BytesAsset>();
        asset->Bytes.assign(bytes.begin(), bytes.end());
        return asset;
    };
    for (const char* extension : {".txt", ".json", ".xml", ".csv", ".md", ".yaml", ".yml"})
        catalogue.Importers.emplace(extension, ImporterEntry{typeid(TextAsset), text});
    catalogue.Importers.emplace(".bytes", ImporterEntry{typeid(BytesAsset), raw});
    auto baked = [](std::span<const uint8_t> bytes, const std::string& path) -> std::unique_ptr<Asset> {
        // The template is named after the last part of the path: Levels/Town gives Town. Without a
        // slash, rfind returns npos, npos + 1 wraps to 0, and the whole path is the name.
        return ReadTemplateBinary(bytes, path.substr(path.rfind('/') + 1));
    };
    catalogue.Importers.emplace(kBakedSceneExtension, ImporterEntry{typeid(Template), baked});
}

std::shared_ptr<const std::string> SharedName(const std::string& name) {
    return std::make_shared<const std::string>(name);
}

// Adds what one file contributes to the index: one entry per member for a YAML map of maps,
// otherwise a single entry if an importer is registered for the extension. An empty YAML file adds
// nothing.
void IndexFile(Catalogue& catalogue, const fs::path& root, const fs::path& file) {
    fs::path relative = file.lexically_relative(root);
    std::string folder = Normalise(relative.parent_path().generic_string());
    // A root written with a trailing slash has an empty filename, so the name is taken from its
    // parent path: both /game/content and /game/content/ show files as content/...
    std::string display =
        (root.filename().empty() ? root.parent_path().filename() : root.filename()).generic_string() + "/" +
        relative.generic_string();
    std::string extension = file.extension().string();
    auto add = [&](IndexEntry entry) {
        catalogue.ByName[entry.Name].push_back(entry.Path);
        // Paths are unique over all roots, and the extension is not part of them: Ui/Menu.txt and
        // Ui/Menu.json both become Ui/Menu, so the second one throws. Names may repeat, which is
        // why ByName keeps a list of paths.
        auto [it, added] = catalogue.Index.emplace(entry.Path, entry);
        if (!added)
            throw ContentError(entry.Location,
                               entry.Path + " is already defined at " + it->second.Location.ToString());
    };
    if (extension == ".yaml" || extension == ".yml") {
        auto document = std::make_shared<const ContentNode>(LoadYamlFile(file, display));
        if (document->IsNull()) return;
        // A map of maps holds named entries; any other document is data that loads whole as text.
        bool entries =
            document->IsMap() && std::all_of(document->Members.begin(), document->Members.end(),
                                             [](const ContentMember& m) { return m.Value.IsMap(); });
        for (const ContentMember& member : document->Members) {
            if (!entries) break;
            IndexEntry entry;
            entry.Name = member.Key;
            entry.Folder = folder;
            entry.Path = folder.empty() ? member.Key : folder + "/" + member.Key;
            entry.Location = member.KeyLocation;
            // Node points into the parsed document, so each entry shares ownership of it to keep
            // that pointer valid after this function returns.
            entry.Document = document;
            entry.Node = &member.Value;
            add(std::move(entry));
        }
        if (entries) return;
    }
    if (!catalogue.Importers.count(extension)) return;
    IndexEntry entry;
    entry.Name = file.stem().string();
    entry.Folder = folder;
    entry.Path = folder.empty() ? entry.Name : folder + "/" + entry.Name;
    entry.Location = {SharedName(display), 0, 0};
    entry.File = file;
    entry.Extension = extension;
    add(std::move(entry));
}

} // namespace

// Builds the index when it is missing or out of date. Indexed is set only at the end, so if a file
// throws, the next call clears the partial index and starts again, and the same broken content is
// reported again.
void Catalogue::EnsureIndexed() {
    if (Indexed) return;
    RegisterBuiltinTypes();
    AddDefaultImporters(*this);
    if (!Roots) Roots = Resources::DefaultRoots();
    Index.clear();
    ByName.clear();
    for (const fs::path& root : *Roots) {
        std::error_code error;
        // A root that does not exist is skipped without an error.
        if (!fs::is_directory(root, error)) continue;
        std::vector<fs::path> files;
        for (auto it =
                 fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, error);
             !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
            // Names starting with a dot are left out; for a folder, recursion is switched off too,
            // so nothing below it is visited.
            if (it->path().filename().string().starts_with(".")) {
                if (it->is_directory()) it.disable_recursion_pending();
                continue;
            }
            if (it->is_regular_file()) files.push_back(it->path());
        }
        // A fixed order keeps "already defined" errors and location lists repeatable.
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files)
            IndexFile(*this, root, file);
    }
    Indexed = true;
}

// Returns a pointer that the catalogue still owns; it stays valid until the asset is unloaded.
// Errors in the content leave as exceptions, while a missing asset or one of the wrong kind is
// logged and gives null.
Asset* Resources::LoadAsset(std::string_view path, const AssetKind& kind) {
    Catalogue& catalogue = Catalogue::Instance();
    std::lock_guard lock(catalogue.Mutex);
    catalogue.EnsureIndexed();
    std::string key = catalogue.Address(Normalise(path), kind);
    Asset* asset = nullptr;
    if (auto it = catalogue.Loaded.find(key); it != catalogue.Loaded.end()) {
        asset = it->second.get();
    } else {
        Loader loader(catalogue);
        asset = loader.Acquire(key);
        if (!asset) {
            Log::Error("no asset at " + key);
            return nullptr;
        }
        loader.Complete();
    }
    // From here on, releasing a request can no longer unload this asset, because a direct caller
    // may keep the pointer without holding a count. This happens before the kind check, so an
    // asset of the wrong kind stays loaded as well.
    catalogue.Permanent.insert(key);
    if (!kind.Accepts(asset)) {
        const TypeRegistry::Entry* entry = TypeRegistry::Instance().Find(typeid(*asset));
        Log::Error(key + " is a " + (entry ? entry->Name : std::string("asset")) + ", not a " + kind.Name);
        return nullptr;
    }
    return asset;
}

std::vector<std::string> Resources::Locations(std::string_view key, const AssetKind& kind) {
    Catalogue& catalogue = Catalogue::Instance();
    std::lock_guard lock(catalogue.Mutex);
    catalogue.EnsureIndexed();
    std::string folder = Normalise(key);
    std::vector<std::string> paths;
    for (auto& [path, entry] : catalogue.Index) {
        // The added slash makes only whole folder names match: Ui takes in Ui/Menu and
        // Ui/Icons/Back but not UiOld/Menu. An empty key matches every path.
        bool under = folder.empty() || path.starts_with(folder + "/");
        if (!under) continue;
        if (catalogue.EntryMakes(entry, kind)) paths.push_back(path);
    }
    return paths;
}

std::shared_ptr<ResourceRequest> Resources::LoadAllAsync(std::string_view key, const AssetKind& kind) {
    auto request = std::make_shared<ResourceRequest>();
    request->mKind = kind;
    // Copied because the view may no longer be valid when the posted task runs. The task also
    // shares ownership of the request, which keeps it alive even if the caller drops it.
    std::string folder(key);
    // The location query runs in the next drain, then one asset per drain.
    MainThreadQueue::Main().Post([request, folder] {
        try {
            request->mLocations = Locations(folder, request->mKind);
        } catch (const std::exception& e) {
            request->mError = e.what();
            request->mDone = true;
            return;
        }
        request->Step(request);
    });
    return request;
}

// Resolves the path in a posted task, then goes through the same steps as LoadAllAsync with at
// most one location. If nothing fits, the error is logged, and the request finishes with no assets
// and an empty Error.
std::shared_ptr<ResourceRequest> Resources::LoadAsync(std::string_view path, const AssetKind& kind) {
    auto request = std::make_shared<ResourceRequest>();
    request->mKind = kind;
    MainThreadQueue::Main().Post([request, key = Normalise(path)]() mutable {
        Catalogue& catalogue = Catalogue::Instance();
        try {
            // The lock covers only the lookup and ends with this block; Step takes it again for
            // itself.
            std::lock_guard lock(catalogue.Mutex);
            catalogue.EnsureIndexed();
            key = catalogue.Address(key, request->mKind);
            const IndexEntry* entry = catalogue.Find(key);
            if (entry && catalogue.EntryMakes(*entry, request->mKind))
                request->mLocations.push_back(key);
            else
                Log::Error("no asset at " + key + " of the asked type");
        } catch (const std::exception& e) {
            request->mError = e.what();
            request->mDone = true;
            return;
        }
        request->Step(request);
    });
    return request;
}

// Loads the asset at mNext, then posts itself again until all locations are done, the request is
// released or a load throws. The `self` pointer passed along keeps the request alive between
// steps.
void ResourceRequest::Step(const std::shared_ptr<ResourceRequest>& self) {
    // A request released midway stops here, before it can take new holds that nobody would give
    // back.
    if (mReleased) {
        mDone = true;
        return;
    }
    if (mNext == mLocations.size()) {
        mDone = true;
        return;
    }
    Catalogue& catalogue = Catalogue::Instance();
    try {
        std::lock_guard lock(catalogue.Mutex);
        catalogue.EnsureIndexed();
        // The index may have been rebuilt between two steps, but the paths are the request's own
        // copies, so it carries on with the list it started with.
        const std::string& path = mLocations[mNext];
        Asset* asset = nullptr;
        if (auto it = catalogue.Loaded.find(path); it != catalogue.Loaded.end()) {
            asset = it->second.get();
        } else {
            Loader loader(catalogue);
            asset = loader.Acquire(path);
            loader.Complete();
            // What the request asked for goes when released; what it needed along the way stays.
            catalogue.Permanent.erase(path);
        }
        // The count in the catalogue and the entry in mHeld must go together, because Release
        // takes back one hold for each path in mHeld.
        ++catalogue.Holds[path];
        mHeld.push_back(path);
        mAssets.push_back(asset);
        ++mNext;
    } catch (const std::exception& e) {
        mError = e.what();
        // A failure gives up the whole request: holds taken by earlier steps are returned and the
        // list is emptied, so no partial result is left. The lock guard has already gone out of
        // scope here, and Release locks anew.
        Release();
        mAssets.clear();
        mDone = true;
        return;
    }
    MainThreadQueue::Main().Post([self] { self->Step(self); });
}

// With 3 of 4 locations loaded this gives 0.75. Before the locations are known it gives 0, which
// also avoids dividing by zero; a finished request gives 1 even when it found nothing or failed.
float ResourceRequest::Progress() const {
    if (mDone) return 1;
    return mLocations.empty() ? 0 : static_cast<float>(mNext) / static_cast<float>(mLocations.size());
}

// Can be called repeatedly: the flag makes later calls, including the one from the destructor, do
// nothing.
void ResourceRequest::Release() {
    if (mReleased) return;
    mReleased = true;
    Resources::Release(mHeld);
    mHeld.clear();
}

void Resources::Release(const std::vector<std::string>& paths) {
    Catalogue& catalogue = Catalogue::Instance();
    std::lock_guard lock(catalogue.Mutex);
    for (const std::string& path : paths) {
        auto hold = catalogue.Holds.find(path);
        // A path without a count is passed over, as happens after UnloadAll has cleared them. With
        // two requests on one path, the first release lowers the count from 2 to 1 and stops here;
        // the second brings it to 0 and goes on.
        if (hold == catalogue.Holds.end() || --hold->second > 0) continue;
        catalogue.Holds.erase(hold);
        if (catalogue.Permanent.count(path)) continue;
        if (auto it = catalogue.Loaded.find(path); it != catalogue.Loaded.end()) {
            // The asset leaves the catalogue before it is destroyed, so a lookup made by its
            // destruction hook does not find it. DestroyImmediate marks it for its handles, and
            // the local pointer frees what is left.
            std::unique_ptr<Asset> asset = std::move(it->second);
            catalogue.Loaded.erase(it);
            Object::DestroyImmediate(asset.get());
        }
    }
}

std::vector<std::string> Resources::CheckAll() {
    std::vector<std::string> problems;
    Catalogue& catalogue = Catalogue::Instance();
    std::lock_guard lock(catalogue.Mutex);
    try {
        // Without an index there are no entries to check, so an indexing error is returned as the
        // only problem.
        catalogue.EnsureIndexed();
    } catch (const std::exception& e) {
        return {e.what()};
    }
    for (auto& [path, entry] : catalogue.Index) {
        // An asset that is already loaded is not loaded a second time.
        if (catalogue.Loaded.count(path)) continue;
        try {
            Loader loader(catalogue);
            loader.Acquire(path);
            loader.Complete();
        } catch (const std::exception& e) {
            // An entry that others build on fails for each of them: report it once.
            if (std::find(problems.begin(), problems.end(), e.what()) == problems.end())
                problems.push_back(e.what());
        }
    }
    return problems;
}

std::vector<fs::path> Resources::Roots() {
    Catalogue& catalogue = Catalogue::Instance();
    std::lock_guard lock(catalogue.Mutex);
    if (!catalogue.Roots) catalogue.Roots = DefaultRoots();
    return *catalogue.Roots;
}

// UnloadAll locks the same mutex while this function holds it, so the mutex must allow one thread
// to lock it again. The new roots are read at the next call that needs the index.
void Resources::SetRoots(std::vector<fs::path> roots) {
    Catalogue& catalogue = Catalogue::Instance();
    std::lock_guard lock(catalogue.Mutex);
    UnloadAll();
    catalogue.Clear();
    catalogue.Roots = std::move(roots);
}

// A non-empty environment variable decides alone, and the search from the executable is then not
// made.
std::vector<fs::path> Resources::DefaultRoots() {
    std::vector<fs::path> roots;
    if (const char* list = std::getenv("TANDOR_CONTENT_PATH"); list && *list) {
        std::string_view rest(list);
        while (!rest.empty()) {
            // Without a further colon, find gives npos and the rest of the string is taken. Empty
            // parts are skipped: a::b gives a and b.
            size_t end = std::min(rest.find(':'), rest.size());
            if (end > 0) roots.emplace_back(std::string(rest.substr(0, end)));
            rest.remove_prefix(std::min(end + 1, rest.size()));
        }
        return roots;
    }
    // From the executable upwards: the source tree (src/ beside CMakeLists.txt) holds content/, and a
    // build folder (it holds CMakeCache.txt) holds the baked content/.
    std::error_code error;
    fs::path exe = fs::read_symlink("/proc/self/exe", error);
    fs::path source, baked;
    // If the link to the executable cannot be read, the search starts from the working folder. For
    // both kinds of folder the nearest match wins, since each is only looked for while still
    // empty.
    for (fs::path dir = error ? fs::current_path() : exe.parent_path(); !dir.empty();
         dir = dir.parent_path()) {
        if (baked.empty() && fs::exists(dir / "CMakeCache.txt", error)) baked = dir / "content";
        if (source.empty() && fs::is_directory(dir / "src", error) &&
            fs::exists(dir / "CMakeLists.txt", error))
            source = dir / "content";
        // The parent of the root folder is the root folder itself, so without this check the loop
        // would not end.
        if (dir == dir.parent_path()) break;
    }
    if (!source.empty()) roots.push_back(source);
    if (!baked.empty()) roots.push_back(baked);
    if (roots.empty()) roots.push_back(fs::current_path(error) / "content");
    return roots;
}

void Resources::AddImporter(std::string extension, std::type_index type, Importer importer) {
    Catalogue& catalogue = Catalogue::Instance();
    std::lock_guard lock(catalogue.Mutex);
    AddDefaultImporters(catalogue);
    catalogue.Importers.insert_or_assign(std::move(extension), ImporterEntry{type, std::move(importer)});
    // Files passed over for lack of an importer may count now, so the index is rebuilt at the next
    // use. Assets already loaded are kept as they are.
    catalogue.Indexed = false;
}

void Resources::UnloadAll() {
    Catalogue& catalogue = Catalogue::Instance();
    std::lock_guard lock(catalogue.Mutex);
    // The map is emptied before any asset is destroyed, so hooks that look into the catalogue find
    // nothing half-removed. The assets' owners live in `loaded` until the function ends, after the
    // loop has gone through all of them.
    auto loaded = std::move(catalogue.Loaded);
    catalogue.Loaded.clear();
    catalogue.Holds.clear();
    catalogue.Permanent.clear();
    for (auto& [path, asset] : loaded)
        Object::DestroyImmediate(asset.get());
}

} // namespace Engine
