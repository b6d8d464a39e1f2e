// Shared set-up for the track tests: the real content's segment library and environments.
#pragma once

#include "track/tools/TrackTool.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

namespace TrackTest {

inline std::filesystem::path SourceContent() {
    const char* root = std::getenv("TANDOR_SOURCE_DIR");
    return std::filesystem::path(root ? root : ".") / "content";
}

/// One tool for the whole program: building the library is the slow part.
inline Tandor::TrackTool& Tool() {
    static auto tool =
        std::make_unique<Tandor::TrackTool>(Tandor::TrackTool::Paths::FromContent(SourceContent()));
    return *tool;
}

inline std::string Layout(const std::string& environment, const std::vector<std::string>& segments,
                          const std::string& start = "") {
    std::string xml = "<SerializedData><Version>1</Version>";
    if (!environment.empty()) xml += "<EnvironmentId>" + environment + "</EnvironmentId>";
    xml += start + "<Segments>";
    for (const std::string& id : segments)
        xml += "<SegmentData><SegmentId>" + id + "</SegmentId></SegmentData>";
    return xml + "</Segments><Dressing /></SerializedData>";
}

} // namespace TrackTest
