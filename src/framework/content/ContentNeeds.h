/// The one way for code to say what it needs of the content it is given, and for content types
/// to say what they offer, so that the content check can hold the two to each other before the
/// game runs: the game itself ignores an unknown clip name and shows a missing string as nothing.
///
///     class ResultsController : public Component, public Vantle::IContentNeeds {
///         void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override {
///             needs.Clip("Show", "View").WaitsOn("Hide", "View").Marker("Medal", "View");
///             needs.String("results.title").Sound("ui_reward");
///         }
///     };
///
/// A need naming a field looks in what that reference field points at (an asset, or an object of
/// the same template with everything below it); without a field it looks in the declaring object
/// and, for a component, everything below its object.
#pragma once
#include "engine/scene/Object.h"

#include <functional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace Vantle {

class ContentNeeds {
public:
    enum class Kinds {
        Clip,       ///< Played by name.
        WaitsOn,    ///< Played and waited for to end: it must exist and must not loop.
        Marker,     ///< Listened for by name.
        String,     ///< A string id of the string tables.
        Sprite,     ///< A catalogue path.
        Sound,      ///< A sound or sound event of the sound banks.
        Screen,     ///< The declaring object is the screen of this name.
        Launch,     ///< The screen of this name is where the game starts.
        Transition, ///< A transition reaches the screen of this name.
    };
    struct Need {
        Kinds Kind;
        std::string Name;
        std::string Field; ///< A reference field of the declaring object, or empty.
    };

    ContentNeeds& Clip(std::string name, std::string field = {}) {
        return Add(Kinds::Clip, std::move(name), std::move(field));
    }
    ContentNeeds& WaitsOn(std::string clip, std::string field = {}) {
        return Add(Kinds::WaitsOn, std::move(clip), std::move(field));
    }
    ContentNeeds& Marker(std::string name, std::string field = {}) {
        return Add(Kinds::Marker, std::move(name), std::move(field));
    }
    ContentNeeds& String(std::string id) { return Add(Kinds::String, std::move(id), {}); }
    ContentNeeds& Sprite(std::string path) { return Add(Kinds::Sprite, std::move(path), {}); }
    ContentNeeds& Sound(std::string name) { return Add(Kinds::Sound, std::move(name), {}); }
    ContentNeeds& Screen(std::string name) { return Add(Kinds::Screen, std::move(name), {}); }
    ContentNeeds& Launch(std::string screen) { return Add(Kinds::Launch, std::move(screen), {}); }
    ContentNeeds& Transition(std::string toScreen) { return Add(Kinds::Transition, std::move(toScreen), {}); }

    std::vector<Need> Items;

private:
    ContentNeeds& Add(Kinds kind, std::string name, std::string field) {
        Items.push_back({kind, std::move(name), std::move(field)});
        return *this;
    }
};

/// What a content object offers to the needs of code.
class ContentOffer {
public:
    struct ClipOffer {
        std::string Name;
        bool Loops = false;
    };

    ContentOffer& Clip(std::string name, bool loops = false) {
        Clips.push_back({std::move(name), loops});
        return *this;
    }
    ContentOffer& Marker(std::string name) {
        Markers.push_back(std::move(name));
        return *this;
    }
    ContentOffer& String(std::string id) {
        Strings.push_back(std::move(id));
        return *this;
    }
    ContentOffer& Sound(std::string name) {
        Sounds.push_back(std::move(name));
        return *this;
    }

    std::vector<ClipOffer> Clips;
    std::vector<std::string> Markers;
    std::vector<std::string> Strings; ///< Offered to everyone, as string tables are.
    std::vector<std::string> Sounds;  ///< Offered to everyone, as sound banks are.
};

/// Implemented by code (controllers, transitions, screens) that plays, waits on or names content.
class IContentNeeds {
public:
    virtual ~IContentNeeds() = default;
    /// Reads only the object's own fields: it may be an unattached prototype of a template.
    virtual void DeclareContentNeeds(ContentNeeds& needs) const = 0;
};

/// Implemented by content types (views, timelines, string tables) that hold what code asks for.
class IContentSource {
public:
    virtual ~IContentSource() = default;
    /// Reads only the object's own fields: it may be an unattached prototype of a template.
    virtual void OfferContent(ContentOffer& offer) const = 0;
};

/// Declarations for types that cannot implement the interfaces (the engine's own).
class ContentDeclarations {
public:
    template <class T>
    static void AddSource(std::function<void(const T&, ContentOffer&)> offer) {
        Sources()[typeid(T)] = [offer = std::move(offer)](const Engine::Object& object, ContentOffer& out) {
            offer(static_cast<const T&>(object), out);
        };
    }
    template <class T>
    static void AddNeeds(std::function<void(const T&, ContentNeeds&)> needs) {
        Needs()[typeid(T)] = [needs = std::move(needs)](const Engine::Object& object, ContentNeeds& out) {
            needs(static_cast<const T&>(object), out);
        };
    }

    /// Through the interface or a declaration for its exact type; false when it offers nothing.
    static bool Offer(const Engine::Object& object, ContentOffer& offer);
    static bool Declare(const Engine::Object& object, ContentNeeds& needs);

private:
    using SourceFn = std::function<void(const Engine::Object&, ContentOffer&)>;
    using NeedsFn = std::function<void(const Engine::Object&, ContentNeeds&)>;
    static std::unordered_map<std::type_index, SourceFn>& Sources();
    static std::unordered_map<std::type_index, NeedsFn>& Needs();
};

} // namespace Vantle
