/*
 * Loads the table of scenery groupings on first use, keeps it in a static handle and finds
 * groupings by name.
 */
#include "gamedata/performance/TieringDB.h"

#include "engine/scene/Resources.h"

namespace Tandor {

void TieringDB::Grouping::Describe(Engine::FieldTable<Grouping>& fields) {
    fields.Add("Name", &Grouping::Name);
    fields.Add("CullingMode", &Grouping::CullingMode);
    fields.Add("LOD1HeightPercentage", &Grouping::LOD1HeightPercentage);
    fields.Add("CullHeightPercentage", &Grouping::CullHeightPercentage);
    fields.Add("LOD1Distance", &Grouping::LOD1Distance);
    fields.Add("CullDistance", &Grouping::CullDistance);
    fields.Add("Enabled", &Grouping::Enabled);
}

void TieringDB::Describe(Engine::FieldTable<TieringDB>& fields) {
    fields.Base<Engine::Asset>();
    fields.Add("Groupings", &TieringDB::Groupings);
}

TieringDB* TieringDB::Instance() {
    static Engine::Handle<TieringDB> instance;
    if (TieringDB* loaded = instance.TryGet()) return loaded;
    TieringDB* db = Engine::Resources::Load<TieringDB>(ResourcePath);
    // A failed load is not remembered, so the next call tries again.
    if (!db) return nullptr;
    // Overrides the Enabled values read from content. This happens only on a load, so later
    // changes to the flag last as long as the handle does.
    for (Grouping& grouping : db->Groupings)
        grouping.Enabled = true;
    instance = db;
    return db;
}

const TieringDB::Grouping* TieringDB::GetGrouping(const std::string& name) const {
    // The first match wins. The pointer leads into Groupings and is valid only until that vector
    // changes.
    for (const Grouping& grouping : Groupings)
        if (grouping.Name == name) return &grouping;
    return nullptr;
}

} // namespace Tandor
