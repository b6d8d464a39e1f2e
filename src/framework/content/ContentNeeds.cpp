/*
 * Collects what an object offers or needs from two routes: the interface it implements and a
 * function registered for its type. The registries are static tables shared by the whole program.
 */
#include "framework/content/ContentNeeds.h"

namespace Vantle {

std::unordered_map<std::type_index, ContentDeclarations::SourceFn>& ContentDeclarations::Sources() {
    // Built on first use, so a registration made during static initialisation finds a constructed
    // map.
    static std::unordered_map<std::type_index, SourceFn> sources;
    return sources;
}

std::unordered_map<std::type_index, ContentDeclarations::NeedsFn>& ContentDeclarations::Needs() {
    static std::unordered_map<std::type_index, NeedsFn> needs;
    return needs;
}

bool ContentDeclarations::Offer(const Engine::Object& object, ContentOffer& offer) {
    bool offered = false;
    if (const auto* source = dynamic_cast<const IContentSource*>(&object)) {
        source->OfferContent(offer);
        offered = true;
    }
    // Runs in addition to the interface, not instead of it. typeid gives the run-time type, so a
    // declaration for a base class does not match a derived object.
    if (auto found = Sources().find(typeid(object)); found != Sources().end()) {
        found->second(object, offer);
        offered = true;
    }
    return offered;
}

bool ContentDeclarations::Declare(const Engine::Object& object, ContentNeeds& needs) {
    bool declared = false;
    if (const auto* user = dynamic_cast<const IContentNeeds*>(&object)) {
        user->DeclareContentNeeds(needs);
        declared = true;
    }
    if (auto found = Needs().find(typeid(object)); found != Needs().end()) {
        found->second(object, needs);
        declared = true;
    }
    return declared;
}

} // namespace Vantle
