/// The compact binary form of a template for baked scenes: the object tree with its components and
/// the assets it uses, those from the catalogue by path and the others inside the file. Reading
/// checks the magic, the version, every type's field layout and the bounds of every count and index.
#pragma once
#include "engine/core/fields/BinaryFields.h"
#include "engine/scene/Template.h"

namespace Engine {

/// The file's extension in content/, where the catalogue loads it as a template.
inline constexpr const char* kBakedSceneExtension = ".tscene";

std::vector<uint8_t> WriteTemplateBinary(const Template& source);
/// Throws BinaryFormatError for a damaged file or one baked from other field layouts.
std::unique_ptr<Template> ReadTemplateBinary(std::span<const uint8_t> bytes, std::string name = {});

} // namespace Engine
