/// Turns the string ids of the menus into display text, through whatever localisation table the
/// application installs; with none installed every id is missing.
#pragma once
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace Engine {
class Label;
}

namespace Tandor {

class MenuStrings {
public:
    using Lookup = std::function<std::optional<std::string>(std::string_view id)>;

    /// Replaces the table; an empty function removes it.
    static void SetLookup(Lookup lookup);
    /// The text of `id`, or nothing (logged as a warning) when the table lacks it.
    static std::optional<std::string> Find(std::string_view id);
    /// Fills "{0}".."{7}" with `parameters`; placeholders past the end are left as written.
    static std::string WithParameters(std::string_view text, std::span<const float> parameters);
    /// A text for a failure that is never empty: an empty error would read as success to the
    /// connecting overlay, so a missing one becomes the generic failure text.
    static std::string Error(std::string_view id);

    /// Puts the text of `id` into a label; a missing string shows as nothing.
    static void Apply(Engine::Label* label, std::string_view id, std::span<const float> parameters = {});
    /// Puts text that is already localised into a label, shown literally (no rich-text tags), as
    /// such text may hold what players typed.
    static void ApplyReady(Engine::Label* label, std::string_view text);

    static constexpr std::string_view GenericErrorId = "Error_Generic";
    static constexpr std::string_view GenericErrorFallback = "Something went wrong.";
};

} // namespace Tandor
