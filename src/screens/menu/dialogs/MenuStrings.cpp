#include "screens/menu/dialogs/MenuStrings.h"

#include "engine/core/Log.h"
#include "engine/ui/Label.h"

#include <fmt/format.h>

namespace Tandor {
namespace {
MenuStrings::Lookup& Table() {
    static MenuStrings::Lookup sTable;
    return sTable;
}
} // namespace

void MenuStrings::SetLookup(Lookup lookup) {
    Table() = std::move(lookup);
}

std::optional<std::string> MenuStrings::Find(std::string_view id) {
    std::optional<std::string> text;
    if (Table()) text = Table()(id);
    if (!text) Engine::Log::Warning(fmt::format("Missing string \"{}\".", id));
    return text;
}

std::string MenuStrings::WithParameters(std::string_view text, std::span<const float> parameters) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
            text[i + 1] <= '7') {
            size_t index = size_t(text[i + 1] - '0');
            if (index < parameters.size()) {
                out += fmt::format("{:g}", parameters[index]);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string MenuStrings::Error(std::string_view id) {
    if (!id.empty())
        if (auto text = Find(id); text && !text->empty()) return *text;
    if (Table())
        if (auto generic = Table()(GenericErrorId); generic && !generic->empty()) return *generic;
    return std::string(GenericErrorFallback);
}

void MenuStrings::Apply(Engine::Label* label, std::string_view id, std::span<const float> parameters) {
    if (!label) return;
    std::optional<std::string> text = Find(id);
    label->SetText(text ? WithParameters(*text, parameters) : std::string());
}

void MenuStrings::ApplyReady(Engine::Label* label, std::string_view text) {
    if (!label) return;
    label->RichText = false;
    label->SetText(text);
}

} // namespace Tandor
