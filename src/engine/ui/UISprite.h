/// A picture for UI images, made from a PNG (or JPEG) file in content: `ui/sprites/Flag.png` is
/// the sprite `ui/sprites/Flag`. The window picks a part of the picture, as for an atlas.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Asset.h"

#include <memory>

namespace Engine {

class Texture;

class UISprite : public Asset {
public:
    /// (u, v) of the top-left and of the bottom-right corner shown, v downwards.
    Vector4 UvRect{0, 0, 1, 1};
    std::shared_ptr<Texture> Picture; ///< Null when the file could not be decoded.

    static void Describe(FieldTable<UISprite>& fields);
    /// Lets content files with picture extensions load as sprites.
    static void RegisterImporter();
};

} // namespace Engine
