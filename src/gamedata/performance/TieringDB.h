/// How scenery of each named group is thinned out with distance or screen height: the table that
/// scene tiering entries name. Loaded once from content and kept.
#pragma once

#include "engine/scene/Asset.h"

#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class TieringDB : public Engine::Asset {
public:
    static constexpr const char* ResourcePath = "gamedata/Tandor.TieringDB";

    struct Grouping {
        enum class CullingModes { EngineLOD = 0, Distance = 1 };
        friend void DescribeEnum(Engine::EnumTable<CullingModes>& values) {
            values.Add("EngineLOD", CullingModes::EngineLOD);
            values.Add("Distance", CullingModes::Distance);
        }
        std::string Name;
        CullingModes CullingMode = CullingModes::EngineLOD;
        float LOD1HeightPercentage = 0; ///< Share of the screen's height, 0 to 100.
        float CullHeightPercentage = 0;
        float LOD1Distance = 0; ///< Metres.
        float CullDistance = 0; ///< Metres.
        bool Enabled = true;

        float LOD1DistanceSq() const { return LOD1Distance * LOD1Distance; }
        float CullDistanceSq() const { return CullDistance * CullDistance; }
        static void Describe(Engine::FieldTable<Grouping>& fields);
    };

    std::vector<Grouping> Groupings;

    /// The one table, loaded on first use (every grouping enabled then); null when content has none.
    static TieringDB* Instance();
    const Grouping* GetGrouping(const std::string& name) const;

    static void Describe(Engine::FieldTable<TieringDB>& fields);
};

} // namespace Tandor
