/// A bounded set of contacts of one kind, filled by detection and read by the solver and the
/// collision events.
#pragma once

#include "framework/FixedSizeArray.h"
#include "physics/contacts/Contact.h"

namespace Tandor {

class CollisionManifold {
public:
    explicit CollisionManifold(int maxContacts) : mContacts(maxContacts) {}

    int ContactCount() const { return mContacts.Count(); }
    int MaxContactCount() const { return mContacts.MaxCount(); }
    bool HasSpace() const { return ContactCount() < MaxContactCount(); }
    /// Callers check `HasSpace` first; adding to a full manifold throws.
    void AddContact(const Contact& contact) { mContacts.Add(contact); }
    /// The index must be below `ContactCount`.
    Contact& GetContact(int contactIndex) { return CheckedContact(contactIndex); }
    const Contact& GetContact(int contactIndex) const {
        return const_cast<CollisionManifold*>(this)->CheckedContact(contactIndex);
    }
    std::span<const Contact> Contacts() const { return mContacts.Used(); }
    void Clear() { mContacts.Clear(); }

private:
    Contact& CheckedContact(int index) {
        if (index < 0 || index >= ContactCount()) throw std::out_of_range("CollisionManifold contact index");
        return mContacts[index];
    }

    FixedSizeArray<Contact> mContacts;
};

} // namespace Tandor
