/// The global switch for edit mode, where tools build and change scenes without any component
/// hook running: no creation, enable, update or destruction callbacks. Components made in edit
/// mode wake at the first change of their activation after it ends.
#pragma once

namespace Engine {

class EditMode {
public:
    static bool IsActive() { return sActive; }
    static void SetActive(bool active) { sActive = active; }

    /// Turns edit mode on (or off) for a scope and puts the old value back at its end.
    class Scope {
    public:
        explicit Scope(bool active = true) : mPrevious(sActive) { sActive = active; }
        ~Scope() { sActive = mPrevious; }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        bool mPrevious;
    };

private:
    static inline bool sActive = false;
};

} // namespace Engine
