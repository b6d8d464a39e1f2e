/// A track's layout as it is authored: its environment, start cell, the road segments in driving
/// order with their chosen dressing, and free dressing pieces. Stored as XML.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Tandor {

class TrackEditorDB;

struct SerializedTrackData {
    struct Int3 {
        int x = 0, y = 0, z = 0;
    };
    struct SegmentData {
        std::optional<std::string> SegmentId;
        std::optional<std::string> OBSOLETEDressingId = std::string();
        bool DefaultDressing = true;
        /// When not empty, exactly the dressing shown, whatever DefaultDressing says.
        std::vector<std::string> DressingIds;
    };
    struct DressingData {
        std::optional<std::string> DressingId;
        Engine::Vector3 Position; ///< Under the built track's dressing root.
        Engine::Vector3 Rotation; ///< Euler degrees.
    };

    int Version = 1;
    std::optional<std::string> EnvironmentId;
    std::optional<std::string> SegmentLibId;
    Int3 StartPosition{0, 1, 0}; ///< Cells: x and z of G, y of G/4.
    int StartRotation = 0;       ///< Quarter turns about the vertical.
    std::vector<SegmentData> Segments;
    std::vector<DressingData> Dressing;
};

class TrackData : public Engine::Component {
public:
    using SerializedData = SerializedTrackData;
    enum class FileFormat { BasicXML = 0 };

    SerializedData Data;

    static std::string GetFileExtension(FileFormat format);
    static FileFormat GetFileFormat(std::string_view extension);
    bool IsLatestFormat() const { return false; }

    /// Upgrades first, then writes (BasicXML only). Throws std::runtime_error when writing fails.
    void SaveToFile(const std::filesystem::path& filename, FileFormat format);
    /// BasicXML only. Throws std::runtime_error on a missing file or malformed XML, and leaves
    /// Data as it was.
    void LoadFromFile(const std::filesystem::path& filename, FileFormat format);
    /// The text of a layout asset, in the same XML form as the files.
    void LoadFromTextAsset(std::string_view text);

    /// The XML text of a record.
    static std::string ToXml(const SerializedData& data);
    /// Throws std::runtime_error with a one-line reason on malformed XML or values that are not
    /// numbers (NaN, infinities and out-of-range integers are refused).
    static SerializedData FromXml(std::string_view xml);

    void ClearSegments() { Data.Segments.clear(); }
    /// Throws std::out_of_range outside 0 … count.
    void InsertSegment(const std::string& segmentId, int position);
    void AppendSegment(const std::string& segmentId);
    void RemoveSegment(int index);
    void RemoveLastSegment();
    void ReplaceSegment(int index, const std::string& segmentId);
    void ClearSegmentDressing(int index);
    void ClearSegmentDressingToDefaults(int index);
    void SetSegmentDressing(int index, const std::string& dressingId, bool enabled);
    bool GetSegmentDressing(int index, const std::string& dressingId) const;
    bool GetSegmentDressingDefaults(int index) const;
    void ClearDressing() { Data.Dressing.clear(); }
    void AddDressing(const std::string& name, Engine::Vector3 localPosition, Engine::Vector3 localEuler);
    void RemoveDressing(int index);

    /// Old dressing field, renamed segments and old corner spellings brought up to date.
    void UpgradeToLatestFormat();

private:
    bool InRange(int index) const { return index >= 0 && index < static_cast<int>(Data.Segments.size()); }
};

} // namespace Tandor
