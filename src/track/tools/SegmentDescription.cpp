/*
 * Reads the track's segment descriptions from a YAML file into plain structs, filling in defaults
 * for what an entry leaves out. Numbers go through one helper that checks their range, and the
 * errors found by these checks carry the file and line. File-wide settings are read before the
 * segments, because the default road width is needed for them.
 */
#include "track/tools/SegmentDescription.h"

#include <fmt/format.h>
#include <yaml-cpp/yaml.h>

#include <cmath>
#include <stdexcept>

namespace Tandor {

namespace {

// Declared as not returning, so that callers need no value after it: Number ends in such a call.
[[noreturn]] void Fail(const std::string& path, const YAML::Node& node, const std::string& what) {
    throw std::runtime_error(fmt::format("{}:{}: {}", path, node.Mark().line + 1, what));
}

float Number(const std::string& path, const YAML::Node& node, float fallback) {
    if (!node) return fallback;
    try {
        const double v = node.as<double>();
        // Infinities and NaN are refused along with large values, so the casts to int further down
        // stay in range. The exception thrown here is not a YAML::Exception, so the catch below
        // lets it pass with its own message.
        if (!std::isfinite(v) || std::abs(v) > 1e6) Fail(path, node, "number out of range");
        return static_cast<float>(v);
    } catch (const YAML::Exception&) {
        Fail(path, node, "expected a number");
    }
}

} // namespace

std::vector<SegmentDescription> ReadSegmentDescriptions(const std::string& path, float& gridSize) {
    YAML::Node root;
    try {
        root = YAML::LoadFile(path);
    } catch (const YAML::Exception& e) {
        throw std::runtime_error(fmt::format("{}:{}: {}", path, e.mark.line + 1, e.msg));
    }
    gridSize = Number(path, root["GridSize"], 64);
    const float defaultWidth = Number(path, root["RoadWidth"], 16);
    std::vector<SegmentDescription> list;
    for (const YAML::Node& entry : root["Segments"]) {
        SegmentDescription d;
        if (!entry["Id"]) Fail(path, entry, "a segment needs an Id");
        d.Id = entry["Id"].as<std::string>();
        const std::string shape = entry["Shape"] ? entry["Shape"].as<std::string>() : "straight";
        if (shape == "straight")
            d.Shape = SegmentDescription::Shapes::Straight;
        else if (shape == "corner")
            d.Shape = SegmentDescription::Shapes::Corner;
        else if (shape == "gap")
            d.Shape = SegmentDescription::Shapes::Gap;
        else
            Fail(path, entry["Shape"], "unknown shape " + shape);
        if (const YAML::Node size = entry["Size"]) {
            // Fractions are cut off before the range is checked: 2.9 becomes 2, while 0.9 becomes
            // 0 and is refused. A missing second element counts as 1.
            d.SizeX = static_cast<int>(Number(path, size[0], 1));
            d.SizeZ = static_cast<int>(Number(path, size[1], 1));
            if (d.SizeX < 1 || d.SizeZ < 1 || d.SizeX > 8 || d.SizeZ > 8)
                Fail(path, size, "sizes run from 1 to 8");
        }
        d.Height = static_cast<int>(Number(path, entry["Height"], 2));
        // A word other than "left" gives a right turn; without the key the struct's default stays.
        if (entry["Turn"]) d.TurnLeft = entry["Turn"].as<std::string>() == "left";
        // The specific key wins over Bank, and Bank over 0: Bank 15 with BankOut 5 gives 15 in and
        // 5 out. The inner call runs in either case, so a malformed Bank fails even when both ends
        // are given.
        d.BankIn = Number(path, entry["BankIn"], Number(path, entry["Bank"], 0));
        d.BankOut = Number(path, entry["BankOut"], Number(path, entry["Bank"], 0));
        d.RiseCells = Number(path, entry["Rise"], 0);
        d.EntryY = Number(path, entry["EntryY"], 0);
        d.PitchIn = Number(path, entry["PitchIn"], 0);
        d.PitchOut = Number(path, entry["PitchOut"], 0);
        d.Width = Number(path, entry["Width"], defaultWidth);
        d.WidthMid = Number(path, entry["WidthMid"], 0);
        // The key is tested first, so a missing one means false and is never converted.
        d.IsStartLine = entry["Start"] && entry["Start"].as<bool>();
        d.IsFinishLine = entry["Finish"] && entry["Finish"].as<bool>();
        d.GridSlots = static_cast<int>(Number(path, entry["GridSlots"], 4));
        d.IsVisualGap = entry["VisualGap"] && entry["VisualGap"].as<bool>();
        if (const YAML::Node play = entry["Gameplay"]) {
            const std::string p = play.as<std::string>();
            using G = SegmentDescription::Gameplay;
            // In the last branch Fail throws before G::None is reached; the comma expression is
            // there to give that branch the enum's type.
            d.Play = p == "boost_small"    ? G::BoostSmall
                     : p == "boost_medium" ? G::BoostMedium
                     : p == "boost_large"  ? G::BoostLarge
                     : p == "drift_zone"   ? G::DriftZone
                     : p == "drift_gate"   ? G::DriftGate
                                           : (Fail(path, play, "unknown gameplay " + p), G::None);
        }
        // This list and the two after it are optional: a missing key means no passes through the
        // loop and an empty vector.
        for (const YAML::Node& name : entry["Dressing"])
            d.Dressing.push_back(name.as<std::string>());
        for (const YAML::Node& name : entry["Events"])
            d.Events.push_back(name.as<std::string>());
        for (const YAML::Node& tag : entry["Tags"])
            d.Tags.push_back(tag.as<std::string>());
        list.push_back(std::move(d));
    }
    return list;
}

} // namespace Tandor
