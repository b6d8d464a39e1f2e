/*
 * Checks content folders for references that would fail in play, and gives each problem as a line
 * with its place in the YAML where that is known. CheckContent sets the roots and runs the
 * catalogue's own check, then builds a SourceIndex that tells where each entry was written. A
 * Checker loads those entries, gathers what they need and what they offer, and compares the two
 * only when all are gathered. Pictures named by the title data are checked last. RunCheckContent
 * prints the outcome and turns it into an exit code.
 */
#include "tools/ContentCheck.h"
#include "tools/TitlePictures.h"

#include "track/tools/TrackToolTypes.h"

#include "game/types/GameTypes.h"

#include "application/VantleApplication.h"
#include "engine/audio/SoundBank.h"
#include "engine/core/LogCapture.h"
#include "engine/core/fields/ContentNode.h"
#include "engine/core/fields/FieldPath.h"
#include "engine/scene/Resources.h"
#include "engine/scene/Template.h"
#include "engine/ui/UISprite.h"
#include "framework/content/ContentNeeds.h"
#include "framework/data/DataObjectFields.h"

#include <algorithm>
#include <iostream>
#include <map>
#include <set>

namespace Tandor::Tools {

namespace fs = std::filesystem;
using Vantle::ContentNeeds;
using Vantle::ContentOffer;

namespace {

/// Where an entry of the catalogue was written, and its text.
struct EntrySource {
    // Where the entry's key stands; problems fall back to it when nothing closer is known.
    Engine::ContentLocation Location;
    // Points into a document the SourceIndex owns, so it is good only while the index lives.
    const Engine::ContentNode* Node = nullptr;
};

/// The YAML entries of every root, by catalogue path; the first root wins a path, as in the
/// catalogue.
class SourceIndex {
public:
    explicit SourceIndex(const std::vector<fs::path>& roots) {
        for (const fs::path& root : roots) {
            if (!fs::is_directory(root)) continue;
            std::vector<fs::path> files;
            for (const auto& item : fs::recursive_directory_iterator(root))
                if (item.is_regular_file() && item.path().extension() == ".yaml")
                    files.push_back(item.path());
            // Directory iteration has no set order, and the first entry to claim a path keeps it.
            // Sorting makes the same file win on each run.
            std::sort(files.begin(), files.end());
            for (const fs::path& file : files)
                Add(root, file);
        }
    }

    const EntrySource* Find(const std::string& path) const {
        auto found = mEntries.find(path);
        return found == mEntries.end() ? nullptr : &found->second;
    }
    const std::map<std::string, EntrySource>& Entries() const { return mEntries; }

private:
    void Add(const fs::path& root, const fs::path& file) {
        // Named as the catalogue names files: the root's own folder, then the path inside it.
        fs::path relative = fs::relative(file, root);
        // A root written with a trailing slash has an empty filename, so its parent gives the
        // name: both "data/content" and "data/content/" show as "content/...".
        fs::path base = root.filename().empty() ? root.parent_path().filename() : root.filename();
        std::string display = (base / relative).generic_string();
        try {
            auto document = std::make_shared<Engine::ContentNode>(Engine::LoadYamlFile(file, display));
            // Stored before the entries are read, since they point into this document.
            mDocuments.push_back(document);
            if (!document->IsMap()) return;
            std::string folder = relative.parent_path().generic_string();
            for (const Engine::ContentMember& member : document->Members) {
                // The file's own name plays no part: the key Results in ui/menus.yaml becomes
                // "ui/Results", and in a file directly under the root just "Results".
                std::string path = folder.empty() ? member.Key : folder + "/" + member.Key;
                // try_emplace leaves an existing entry alone, which is how the first root wins.
                mEntries.try_emplace(path, EntrySource{member.KeyLocation, &member.Value});
            }
        } catch (const std::exception&) {
            // Broken YAML is reported by the catalogue's own check.
        }
    }

    // Keeps alive the nodes that mEntries points to. Each document has its own allocation, so
    // growing this vector moves none of them.
    std::vector<std::shared_ptr<Engine::ContentNode>> mDocuments;
    std::map<std::string, EntrySource> mEntries;
};

/// The YAML of a template's child by name, when the entry writes it out.
const Engine::ContentNode* FindChild(const Engine::ContentNode* node, const std::string& name) {
    // A null node is accepted and gives null, so a caller can keep descending after a level was
    // not found.
    const Engine::ContentNode* children = node ? node->Find("Children") : nullptr;
    if (!children || !children->IsSequence()) return nullptr;
    for (const Engine::ContentNode& child : children->Items)
        if (const Engine::ContentNode* childName = child.Find("Name"); childName && childName->Text == name)
            return &child;
    return nullptr;
}

// Gives the first entry whose Type text matches, so two components of one type on the same object
// get the same location. Null in, null out, as with FindChild.
const Engine::ContentNode* FindComponent(const Engine::ContentNode* node, const std::string& type) {
    const Engine::ContentNode* components = node ? node->Find("Components") : nullptr;
    if (!components || !components->IsSequence()) return nullptr;
    for (const Engine::ContentNode& component : components->Items)
        if (const Engine::ContentNode* typeName = component.Find("Type"); typeName && typeName->Text == type)
            return &component;
    return nullptr;
}

/// One object that declared needs, and where its offers are to be looked for.
struct Declarer {
    Engine::ContentLocation Location;
    std::string Description;                ///< "ui/Results, component ResultsController".
    const Engine::Object* Object = nullptr; ///< The asset or the component prototype.
    const Engine::Template* Tree = nullptr; ///< For a component: its template.
    // Set for a component only. When it is null, a need without a field is looked for in the asset
    // itself.
    const Engine::Template::Node* Node = nullptr;
    // Its reference list tells which fields lead to other objects of the same template.
    const Engine::Template::ComponentData* Component = nullptr;
    // Ties a transition to the screen declared under the same entry, through mScreenOfEntry.
    std::string EntryPath;
    ContentNeeds Needs;
};

// Adds up what the components on this node and on all nodes below it offer. Components without a
// prototype are passed over.
void OfferSubtree(const Engine::Template::Node& node, ContentOffer& offer) {
    for (const Engine::Template::ComponentData& component : node.Components)
        if (component.Prototype) Vantle::ContentDeclarations::Offer(*component.Prototype, offer);
    for (const Engine::Template::Node& child : node.Children)
        OfferSubtree(child, offer);
}

// A template offers what its whole tree offers, and any other object just what it offers itself.
// Null adds nothing.
void OfferObject(const Engine::Object* object, ContentOffer& offer) {
    if (!object) return;
    if (const auto* tree = dynamic_cast<const Engine::Template*>(object))
        OfferSubtree(tree->Root, offer);
    else
        Vantle::ContentDeclarations::Offer(*object, offer);
}

// Call Gather, then Check, then Problems. A string or sound may be offered by an entry that is
// loaded after the one that needs it, so no need can be judged until Gather is through. The index
// is held by reference and must outlive the checker.
class Checker {
public:
    explicit Checker(const SourceIndex& index) : mIndex(index) {}

    void Gather() {
        for (const auto& [path, source] : mIndex.Entries()) {
            Engine::Asset* asset = nullptr;
            try {
                asset = Engine::Resources::LoadAsset(path);
            } catch (const std::exception&) {
                // Broken entries are reported by the catalogue's own check.
            }
            if (!asset) continue;
            // A template is walked node by node beside its YAML, so a problem can point at the
            // component. Any other asset is a single object placed at its key.
            if (const auto* tree = dynamic_cast<const Engine::Template*>(asset))
                GatherNode(path, *tree, tree->Root, source.Node, source.Location, {});
            else
                GatherObject(path, *asset, source.Location, path);
            // A sound bank also finds problems of its own; they are given the place of the bank's
            // entry.
            if (const auto* bank = dynamic_cast<const Engine::SoundBank*>(asset))
                for (const std::string& problem : bank->Problems())
                    Report(source.Location, problem);
        }
    }

    void Check() {
        for (Declarer& declarer : mDeclarers)
            CheckDeclarer(declarer);
        // Must come last: the screens, launches and transitions it works on are collected by
        // CheckDeclarer.
        CheckScreens();
    }

    std::vector<std::string> Problems() {
        // Sorting brings equal lines together, which unique needs in order to drop them. It also
        // groups the lines by file, as they begin with their place.
        std::sort(mProblems.begin(), mProblems.end());
        mProblems.erase(std::unique(mProblems.begin(), mProblems.end()), mProblems.end());
        return mProblems;
    }

private:
    void GatherObject(const std::string& entry, const Engine::Object& object,
                      const Engine::ContentLocation& where, const std::string& description) {
        // Offers are taken before the early return below, since an object that needs nothing, such
        // as a string table, may still hold what others need.
        Vantle::ContentDeclarations::Offer(object, mGlobal);
        Declarer declarer;
        if (!Vantle::ContentDeclarations::Declare(object, declarer.Needs)) return;
        declarer.Location = where;
        declarer.Description = description;
        declarer.Object = &object;
        declarer.EntryPath = entry;
        mDeclarers.push_back(std::move(declarer));
    }

    // Walks the template and its YAML side by side. The YAML may be null where the entry does not
    // write a child out; problems below that point then use the nearest known place above. The
    // object path is empty at the root and grows as "Panel", then "Panel/Title".
    void GatherNode(const std::string& entry, const Engine::Template& tree,
                    const Engine::Template::Node& node, const Engine::ContentNode* yaml,
                    const Engine::ContentLocation& where, const std::string& objectPath) {
        for (const Engine::Template::ComponentData& component : node.Components) {
            if (!component.Prototype || !component.Type) continue;
            const Engine::ContentNode* componentYaml = FindComponent(yaml, component.Type->Name);
            Engine::ContentLocation location = componentYaml ? componentYaml->Location : where;
            std::string description = entry;
            if (!objectPath.empty()) description.append("/").append(objectPath);
            description.append(", component ").append(component.Type->Name);
            // GatherObject adds one declarer or none. Comparing the size tells which, so that
            // back() below is this component's record and not an earlier one's.
            size_t before = mDeclarers.size();
            GatherObject(entry, *component.Prototype, location, description);
            if (mDeclarers.size() > before) {
                mDeclarers.back().Tree = &tree;
                mDeclarers.back().Node = &node;
                mDeclarers.back().Component = &component;
            }
        }
        for (const Engine::Template::Node& child : node.Children) {
            const Engine::ContentNode* childYaml = FindChild(yaml, child.Name);
            GatherNode(entry, tree, child, childYaml, childYaml ? childYaml->Location : where,
                       objectPath.empty() ? child.Name : objectPath + "/" + child.Name);
        }
    }

    /// What a need with a field (or without) can find; false, reported, when the field leads nowhere.
    bool Sources(const Declarer& declarer, const std::string& field, ContentOffer& offer) {
        // With no field named, a component looks in its own node and all below it, and an asset in
        // itself.
        if (field.empty()) {
            if (declarer.Node)
                OfferSubtree(*declarer.Node, offer);
            else
                OfferObject(declarer.Object, offer);
            return true;
        }
        // References to objects within the same template are listed beside the component, so they
        // are tried first. If none leads to a node, the field's own value is read instead.
        if (declarer.Component)
            for (const Engine::Template::Reference& reference : declarer.Component->References)
                if (reference.FieldPath == field) {
                    if (const Engine::Template::Node* target = declarer.Tree->NodeAt(reference.Target)) {
                        OfferSubtree(*target, offer);
                        return true;
                    }
                }
        const Engine::FieldTableBase* table = Vantle::DataObjectFields::TableOf(*declarer.Object);
        Engine::FieldValue value =
            table ? Engine::FindFieldValue(
                        const_cast<void*>(Vantle::DataObjectFields::Address(*declarer.Object)), *table, field)
                  : Engine::FieldValue{};
        // The cast to ReferenceType below relies on this test of the kind, so the two must stay
        // together.
        if (!value.Value || !value.Type || value.Type->Kind != Engine::FieldKind::Reference) {
            Report(declarer.Location, declarer.Description + " declares needs in '" + field +
                                          "', which is not a reference field");
            return false;
        }
        Engine::Object* target = static_cast<const Engine::ReferenceType*>(value.Type)->Get(value.Value);
        // An unset field is a problem only because a need was declared in it; fields without needs
        // are not looked at.
        if (!target) {
            Report(declarer.Location,
                   declarer.Description + " leaves '" + field + "' unset, but plays content in it");
            return false;
        }
        OfferObject(target, offer);
        return true;
    }

    void CheckDeclarer(const Declarer& declarer) {
        // What each field offers is collected once and used for all needs that name it.
        std::map<std::string, ContentOffer> byField;
        // Fields whose sources could not be found. Three clips declared in one unset field thus
        // give one report, not three.
        std::set<std::string> unusable;
        for (const ContentNeeds::Need& need : declarer.Needs.Items) {
            using Kinds = ContentNeeds::Kinds;
            if (need.Kind == Kinds::Clip || need.Kind == Kinds::WaitsOn || need.Kind == Kinds::Marker) {
                if (unusable.count(need.Field)) continue;
                if (!byField.count(need.Field)) {
                    ContentOffer offer;
                    if (!Sources(declarer, need.Field, offer)) {
                        unusable.insert(need.Field);
                        continue;
                    }
                    byField.emplace(need.Field, std::move(offer));
                }
                CheckPlayed(declarer, need, byField.at(need.Field));
            } else if (need.Kind == Kinds::String) {
                // Strings and sounds have no field: any table or bank among the gathered entries
                // will do.
                if (!Contains(mGlobal.Strings, need.Name))
                    Report(declarer.Location, declarer.Description + " shows string '" + need.Name +
                                                  "', which no string table holds");
            } else if (need.Kind == Kinds::Sound) {
                if (!Contains(mGlobal.Sounds, need.Name))
                    Report(declarer.Location, declarer.Description + " plays sound '" + need.Name +
                                                  "', which no sound bank holds");
            } else if (need.Kind == Kinds::Sprite) {
                CheckSprite(declarer, need.Name);
            } else if (need.Kind == Kinds::Screen) {
                // The first declaration of a screen name keeps its place in the reports.
                mScreens.try_emplace(need.Name, declarer.Location);
                mScreenOfEntry[declarer.EntryPath] = need.Name;
            } else if (need.Kind == Kinds::Launch) {
                // Launches and transitions are only noted here. Whether they lead anywhere can be
                // told once all declarers have been through.
                mLaunches.push_back(need.Name);
            } else if (need.Kind == Kinds::Transition) {
                mTransitions.push_back({declarer.EntryPath, need.Name, declarer.Location});
            }
        }
    }

    void CheckPlayed(const Declarer& declarer, const ContentNeeds::Need& need, const ContentOffer& offer) {
        std::string where = need.Field.empty() ? "its view" : "'" + need.Field + "'";
        if (need.Kind == ContentNeeds::Kinds::Marker) {
            if (!Contains(offer.Markers, need.Name))
                Report(declarer.Location, declarer.Description + " listens for marker '" + need.Name +
                                              "', which " + where + " lacks");
            return;
        }
        // The first clip with the name decides. A clip that is waited on has to be there and must
        // not loop, while one that is just played may loop.
        auto clip = std::find_if(offer.Clips.begin(), offer.Clips.end(),
                                 [&](const ContentOffer::ClipOffer& c) { return c.Name == need.Name; });
        if (clip == offer.Clips.end())
            Report(declarer.Location,
                   declarer.Description + " plays clip '" + need.Name + "', which " + where + " lacks");
        else if (need.Kind == ContentNeeds::Kinds::WaitsOn && clip->Loops)
            Report(declarer.Location, declarer.Description + " waits for clip '" + need.Name +
                                          "' to end, but it loops and never does");
    }

    void CheckSprite(const Declarer& declarer, const std::string& path) {
        std::string key = path;
        // Removed before the slash and dot are searched for, so their positions fit the shortened
        // key.
        if (!key.empty() && key.front() == '/') key.erase(0, 1);
        size_t slash = key.find_last_of('/');
        size_t dot = key.find_last_of('.');
        // Cuts an extension only when the dot is in the last part: "/ui/icons/star.png" becomes
        // "ui/icons/star", while "ui/v1.2/star" stays whole. The slash lies before the cut, so its
        // position still holds for the folder below.
        if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) key.erase(dot);
        std::string folder = slash == std::string::npos ? std::string() : key.substr(0, slash);
        std::vector<std::string> present = Engine::Resources::Locations<Engine::Asset>(folder);
        if (std::find(present.begin(), present.end(), key) == present.end())
            Report(declarer.Location,
                   declarer.Description + " shows sprite '" + path + "', which the content lacks");
    }

    void CheckScreens() {
        // Content that declares no screens has no flow to check.
        if (mScreens.empty()) return;
        // One report and out: with no start, all the screens would otherwise be listed as
        // unreached.
        if (mLaunches.empty()) {
            Report(mScreens.begin()->second, "no screen is marked as where the game starts");
            return;
        }
        // Screens known to be reachable. The insert succeeds only the first time, so a screen
        // joins the frontier once and loops between screens come to an end.
        std::set<std::string> reached;
        std::vector<std::string> frontier;
        for (const std::string& launch : mLaunches)
            if (reached.insert(launch).second) frontier.push_back(launch);
        for (const Transition& transition : mTransitions) {
            // An unknown target is reported but may still join the frontier. It owns no
            // transitions, so it leads nowhere further.
            if (!mScreens.count(transition.To))
                Report(transition.Location,
                       "a transition goes to screen '" + transition.To + "', which does not exist");
            // A transition that belongs to no screen can be taken from anywhere.
            if (!mScreenOfEntry.count(transition.Entry) && reached.insert(transition.To).second)
                frontier.push_back(transition.To);
        }
        // Spreads from the start screens along the transitions each one owns. With Title as
        // launch, Title to Garage and Garage to Race, all three are reached, and a Shop that
        // nothing leads to is reported below.
        while (!frontier.empty()) {
            std::string screen = frontier.back();
            frontier.pop_back();
            for (const Transition& transition : mTransitions) {
                auto owner = mScreenOfEntry.find(transition.Entry);
                if (owner != mScreenOfEntry.end() && owner->second == screen &&
                    reached.insert(transition.To).second)
                    frontier.push_back(transition.To);
            }
        }
        for (const auto& [screen, where] : mScreens)
            if (!reached.count(screen)) Report(where, "screen '" + screen + "' is reached by no transition");
    }

    static bool Contains(const std::vector<std::string>& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    }
    void Report(const Engine::ContentLocation& where, const std::string& message) {
        // A location that gives no text leaves the message bare, without a leading colon.
        std::string at = where.ToString();
        mProblems.push_back(at.empty() ? message : at + ": " + message);
    }

    struct Transition {
        // The catalogue path that declares the transition; its screen, if it has one, is looked up
        // from this.
        std::string Entry;
        std::string To;
        Engine::ContentLocation Location;
    };

    const SourceIndex& mIndex;
    // The offers of all gathered objects together. Only strings and sounds are judged against it;
    // clips and markers must be found where the need says.
    ContentOffer mGlobal;
    std::vector<Declarer> mDeclarers;
    std::map<std::string, Engine::ContentLocation> mScreens;
    std::map<std::string, std::string> mScreenOfEntry; ///< Entry path to the screen it is.
    std::vector<std::string> mLaunches;
    std::vector<Transition> mTransitions;
    std::vector<std::string> mProblems;
};

/// Every picture the title data names must be in the content, or the menus show their fallbacks.
void CheckTitlePictures(const std::vector<fs::path>& roots, std::vector<std::string>& problems) {
    // The first root that holds the title data file decides, and later roots are not looked at,
    // hence the return at the end of the body.
    for (const fs::path& root : roots) {
        const fs::path file = TitleDataFile(root);
        if (!fs::exists(file)) continue;
        std::vector<TitlePicture> pictures;
        try {
            pictures = ListTitlePictures(file);
        } catch (const std::exception& e) {
            // A file that cannot be read becomes one problem, and no picture is checked.
            problems.push_back(e.what());
            return;
        }
        std::map<std::string, std::vector<std::string>> present;
        for (const TitlePicture& picture : pictures) {
            const std::string folder = fs::path(picture.Path).parent_path().string();
            // Each folder is listed once, however many pictures it holds; an empty listing is kept
            // too and not asked for again.
            if (!present.contains(folder))
                present[folder] = Engine::Resources::Locations<Engine::UISprite>(folder);
            const std::vector<std::string>& found = present[folder];
            if (std::find(found.begin(), found.end(), picture.Path) == found.end())
                problems.push_back(file.string() + ": " + picture.Owner + " names picture '" + picture.Path +
                                   "', which the content lacks");
        }
        return;
    }
}

} // namespace

void RegisterContentTypes() {
    // A static initialiser runs once in the process, so later calls register nothing twice.
    static const bool registered = [] {
        RegisterGameTypes();
        // The track tools' settings are content too, though only the tools read them.
        RegisterTrackToolTypes();
        // A bank offers the names of its sounds and of its events alike, so a declared sound may
        // be either.
        Vantle::ContentDeclarations::AddSource<Engine::SoundBank>(
            [](const Engine::SoundBank& bank, ContentOffer& offer) {
                for (const Engine::SoundDefinition& sound : bank.Sounds)
                    offer.Sound(sound.Name);
                for (const auto& [name, actions] : bank.Events)
                    offer.Sound(name);
            });
        return true;
    }();
    (void)registered;
}

std::vector<std::string> CheckContent(const std::vector<fs::path>& roots) {
    // Types come before the roots and the loading, so that entries of these types can be read.
    RegisterContentTypes();
    Engine::LogCapture quiet; // what loading logs is reported below, with its place
    Engine::Resources::SetRoots(roots);
    std::vector<std::string> problems = Engine::Resources::CheckAll();
    // Declared before the checker, which refers to it, and so destroyed after it.
    SourceIndex index(roots);
    Checker checker(index);
    checker.Gather();
    checker.Check();
    for (std::string& problem : checker.Problems())
        problems.push_back(std::move(problem));
    CheckTitlePictures(roots, problems);
    return problems;
}

// Gives 0 when no problem was found, 1 when there are problems, and 2 when there is nothing to
// check.
int RunCheckContent(const std::vector<fs::path>& roots) {
    // Here each root must exist, though SourceIndex would skip a missing one: a mistyped folder
    // would otherwise pass as content without problems.
    for (const fs::path& root : roots)
        if (!fs::is_directory(root)) {
            std::cerr << "check-content: no content folder at " << root.string() << "\n";
            return 2;
        }
    // An empty list passes through the loop above untouched, so it needs its own test.
    if (roots.empty()) {
        std::cerr << "check-content: no content folder found\n";
        return 2;
    }
    std::vector<std::string> problems = CheckContent(roots);
    for (const std::string& problem : problems)
        std::cerr << problem << "\n";
    if (!problems.empty()) {
        std::cerr << "check-content: " << problems.size() << " problem(s)\n";
        return 1;
    }
    std::cout << "check-content: the content is sound\n";
    return 0;
}

} // namespace Tandor::Tools
