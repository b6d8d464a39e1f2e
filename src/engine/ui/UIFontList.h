/// The fonts the UI knows by name, as content lists them; files are looked for by absolute path.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Asset.h"

#include <string>
#include <vector>

namespace Engine {

struct UIFontEntry {
    std::string Name; ///< What labels ask for: "Heading", "Body", "Icons".
    std::string File; ///< A font file.
    static void Describe(FieldTable<UIFontEntry>& fields) {
        fields.Add("Name", &UIFontEntry::Name, FieldFlags::Required);
        fields.Add("File", &UIFontEntry::File, FieldFlags::Required);
    }
};

class UIFontList : public Asset {
public:
    std::vector<UIFontEntry> Fonts;
    static void Describe(FieldTable<UIFontList>& fields) {
        fields.Base<Asset>();
        fields.Add("Fonts", &UIFontList::Fonts);
    }
};

} // namespace Engine
